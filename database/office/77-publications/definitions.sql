-- Every publication that asks for no other task leaves this one, so that somebody reads it.
insert into Tb_TpTarefa (Cod_TpTarefa, Nome, Prazo_Dias, Bit_DiasUteis, Descricao_Tarefa) values
    (196, 'CIENCIA DA PUBLICAÇÃO', 3, true, 'Verifique a nova publicação cadastrada.')
on conflict do nothing;
