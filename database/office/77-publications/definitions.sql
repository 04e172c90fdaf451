-- Every publication that asks for no other task leaves this one, so that somebody reads it.
insert into Tb_TpTarefa (Cod_TpTarefa, Nome, Prazo_Dias, Bit_DiasUteis, Descricao_Tarefa) values
    (196, 'CIENCIA DA PUBLICAÇÃO', 3, true,
     'Verifique a nova publicação cadastrada. Marque o prazo editando esta tarefa (não crie uma nova). Caso não haja '
     'providências a serem adotadas baixe a tarefa como nada a fazer justificando.' || chr(10) || 'Verifique se a '
     'solicitação de cópias foi feita e se está correta. Caso não tenha sido feita, crie uma tarefa')
on conflict do nothing;
