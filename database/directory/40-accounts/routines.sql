-- New accounts. Each claims an empty office of Sys_EscritorioReserva and becomes its administrator.

-- The check digits of a CPF or a CNPJ. The weights run from the right: 2, 3, ..., starting again after 9 in a CNPJ.
create function documento_valido(p_digitos text) returns boolean language sql immutable
return case when p_digitos ~ '^([0-9]{11}|[0-9]{14})$' and p_digitos !~ '^(.)\1*$' then (
    select bool_and(substr(p_digitos, posicao, 1)::integer = (
        select sum(substr(p_digitos, posicao - i, 1)::integer
                   * case length(p_digitos) when 11 then i + 1 else (i - 1) % 8 + 2 end) * 10 % 11 % 10
        from generate_series(1, posicao - 1) i))
    from generate_series(length(p_digitos) - 1, length(p_digitos)) posicao) else false end;

-- Why the account cannot be opened; null when it can.
create function recusa_da_conta(p_conta Sys_Conta, p_senha text) returns text language sql stable
return case
    when coalesce(p_conta.Nome, '') = '' then 'Informe o nome.'
    when coalesce(p_conta.CPF, '') = '' then 'Informe o CPF.'
    when not documento_valido(p_conta.CPF) then 'CPF inválido, verifique!'
    when coalesce(p_conta.Email, '') = '' then 'Informe o e-mail, que será o seu login.'
    when p_conta.Email !~ '^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$' or length(p_conta.Email) > 254
        then 'E-mail inválido, verifique!'
    when length(coalesce(p_senha, '')) < 8 then 'A senha deve ter ao menos 8 caracteres.'
    when length(p_conta.Cep) <> 8 then 'CEP inválido, verifique!'
    when p_conta.Cod_Municipio is not null
        and not exists (select from Tb_Municipio m where m.Cod_Municipio = p_conta.Cod_Municipio)
        then 'Município inválido, verifique!'
    when exists (select from Sys_Escritorio e where e.Dominio = p_conta.Email)
        then 'Já existe uma conta com este e-mail.'
    when exists (select from Sys_Escritorio e where e.Dominio = lib.key(split_part(p_conta.Email, '@', 2)))
        then 'Este domínio pertence a um escritório. Peça o seu login ao administrador dele.'
end;

create function valor_de_conexao(p_valor text) returns text language sql immutable
return '''' || replace(replace(p_valor, '\', '\\'), '''', '\''') || '''';

-- Has the office take its first user, over the office's own login; false when it has users already.
-- Every database of an installation listens on one port, so this server's is the office's too.
create function ocupa_escritorio(p_reserva Sys_EscritorioReserva, p_conta Sys_Conta, p_hash text) returns boolean
language sql as $$
    select criado
    from private.dblink(
        format('host=%s port=%s dbname=%s user=%s password=%s connect_timeout=10',
               valor_de_conexao(p_reserva.Host), current_setting('port'), valor_de_conexao(p_reserva.Banco),
               valor_de_conexao(p_reserva.Login), valor_de_conexao(p_reserva.Senha)),
        format('select PCD_Sys_PrimeiroUsuario(%L, %L, %L)', p_conta.Email, p_conta.Nome, p_hash)
    ) as resposta (criado boolean)
$$;

-- The first reserve that takes the account; null when none does. One that cannot be reached stays for later.
create function reserva_para(p_conta Sys_Conta, p_hash text) returns Sys_EscritorioReserva language plpgsql as $$
declare
    v_reserva Sys_EscritorioReserva;
    v_ocupado boolean;
begin
    for v_reserva in
        select * from Sys_EscritorioReserva r
        where r.Dt_Usado is null
          and not exists (select from Sys_Escritorio e where (e.Host, e.Banco) = (r.Host, r.Banco))
        order by r.Cod_Reserva
    loop
        begin
            v_ocupado := ocupa_escritorio(v_reserva, p_conta, p_hash);
        exception when others then
            raise log 'the reserved office % did not answer: %', v_reserva.Banco, sqlerrm;
            continue;
        end;
        update Sys_EscritorioReserva set Dt_Usado = localtimestamp(0) where Cod_Reserva = v_reserva.Cod_Reserva;
        if v_ocupado then
            return v_reserva;
        end if;
    end loop;
    return null;
end $$;

create function PCD_Sys_NovaConta(p_nome text, p_cpf text, p_telefone text, p_email text, p_endereco text,
                                  p_numero text, p_complemento text, p_bairro text, p_cod_municipio integer,
                                  p_cep text, p_apelido text, p_senha text)
returns table (Bit_Criada boolean, Mensagem text)
language plpgsql security definer set search_path = public, pg_temp as $$
declare
    v_conta Sys_Conta;
    v_reserva Sys_EscritorioReserva;
begin
    v_conta.Nome := btrim(p_nome);
    v_conta.CPF := btrim(p_cpf);
    v_conta.Email := btrim(p_email);
    v_conta.Cod_Municipio := p_cod_municipio;
    v_conta.Cep := lib.digits(p_cep);

    -- One account at a time, so that neither an address nor an office is taken twice.
    lock table Sys_EscritorioReserva in exclusive mode;
    Mensagem := recusa_da_conta(v_conta, p_senha);
    if Mensagem is null then
        v_reserva := reserva_para(v_conta, lib.hash_senha(p_senha, lib.novo_sal()));
        if v_reserva.Cod_Reserva is null then
            Mensagem := 'Não há escritório disponível para novas contas. Entre em contato com o suporte.';
        end if;
    end if;

    Bit_Criada := Mensagem is null;
    if Bit_Criada then
        -- Nobody has verified the address, so the office answers to this login alone, not to its domain.
        insert into Sys_Escritorio (Dominio, Nome, Host, Banco, Login, Senha)
        values (v_conta.Email, v_conta.Nome, v_reserva.Host, v_reserva.Banco, lib.login_de_logon(v_reserva.Login),
                lib.senha_de_logon(v_reserva.Login, v_reserva.Senha))
        returning Cod_Escritorio into v_conta.Cod_Escritorio;

        insert into Sys_Conta (Cod_Escritorio, Email, Nome, Apelido, CPF, Telefone, Endereco, Numero, Complemento,
                               Bairro, Cod_Municipio, Cep)
        values (v_conta.Cod_Escritorio, v_conta.Email, v_conta.Nome, p_apelido, v_conta.CPF, p_telefone, p_endereco,
                p_numero, p_complemento, p_bairro, p_cod_municipio, v_conta.Cep);
    end if;
    return next;
end $$;
