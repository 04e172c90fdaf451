-- The history of each demo case: as much of one script as its age allows. The last case has none yet.

insert into Db_Andamento (Cod_Pasta, Cod_TpAndamento, Dt_Andamento, Descricao, Info_Adicional, Dt_Cadastro,
                          Cod_UserCadastro)
select p.Cod_Pasta, r.tipo, d.dia, replace(r.texto, '{juizo}', j.Nome), r.info, d.dia + time '16:20',
       (array[1, 7, 8, 9, 10])[1 + (p.Cod_Pasta + r.dias) % 5]
from Db_Processo p
join Tb_Juizo j using (Cod_Juizo)
cross join (values
    (0, 7, 'Petição inicial protocolada com procuração, documentos e guia de custas.', null),
    (1, 1, 'Distribuído por sorteio à {juizo}.', null),
    (12, 4, E'Cite-se a parte ré para a audiência de conciliação.\nAs partes deverão comparecer com seus advogados.', null),
    (33, 2, 'Juntado o aviso de recebimento da carta de citação.', null),
    (41, 13, 'Cliente informado da data da audiência e dos documentos que deve trazer.',
     '<Horario>10:30:00</Horario><Contato>Departamento jurídico</Contato>'),
    (68, 11, 'Presentes as partes. Conciliação infrutífera; aberto o prazo para contestação.', null),
    (88, 8, 'Contestação com preliminar de ilegitimidade e impugnação ao valor da causa.', null),
    (96, 14, 'Conferir os comprovantes de fls. 112 a 140 antes da próxima manifestação.', null),
    (110, 9, 'Réplica e especificação de provas: testemunhal e documental.', null),
    (150, 15, 'A parte contrária propõe 60% do valor pedido, em seis parcelas. Proposta válida por quinze dias.', null),
    (205, 12, 'Colhidos os depoimentos pessoais. Encerrada a instrução, com prazo para razões finais.',
     '<Testemunhas>2</Testemunhas><Depoimentos>As duas testemunhas confirmaram as datas dos documentos.</Depoimentos>'),
    (290, 5, E'Ante o exposto, julgo parcialmente procedentes os pedidos, com resolução do mérito.\n'
             'Custas rateadas. Honorários fixados em 10% sobre o valor da condenação.',
     '<Resultado>2</Resultado><Vlr_Condenacao>48.500,00</Vlr_Condenacao><Sucumbencia>0.1</Sucumbencia>'
     '<Tutela>Não</Tutela><Gratuidade>Não</Gratuidade>')
) r (dias, tipo, texto, info)
cross join lateral (select p.Dt_Inicio + r.dias) d (dia)
where p.Cod_Pasta < 30 and d.dia <= current_date and r.dias <= 300 - 40 * ((p.Cod_Pasta - 1) % 6)
order by p.Cod_Pasta, r.dias;

insert into Db_Andamento (Cod_Pasta, Cod_OutroNumero, Cod_TpAndamento, Dt_Andamento, Descricao, Dt_Cadastro,
                          Cod_UserCadastro)
select o.Cod_Pasta, o.Cod_OutroNumero, r.tipo, d.dia, r.texto, d.dia + time '11:05', 7
from Db_OutroNumero o
join Db_Processo p using (Cod_Pasta)
join (values
    (1, 0, 10, 'Agravo de instrumento contra a decisão que indeferiu a tutela de urgência.'),
    (1, 9, 3, 'Publicada a decisão do relator, que negou o efeito suspensivo.'),
    (2, 0, 1, 'Carta precatória distribuída para a oitiva de testemunha.'),
    (2, 21, 4, 'Designada a audiência. Intime-se a testemunha.')
) r (tipo_numero, dias, tipo, texto) on r.tipo_numero = o.Cod_TpOutroNumero
cross join lateral (select least(p.Dt_Inicio + 60 + r.dias, current_date)) d (dia)
order by o.Cod_OutroNumero, r.dias;

insert into Db_Protocolo (Cod_Andamento, Dt_Protocolo, Cod_LocalProtocolo, Status_Protocolo, Dt_Cadastro,
                          Cod_UserCadastro, Dt_Baixa, Cod_UserBaixa)
select Cod_Andamento, Dt_Andamento, 1, 'CONCLUIDO', Dt_Cadastro, Cod_UserCadastro, Dt_Cadastro, Cod_UserCadastro
from Db_Andamento where Cod_TpAndamento = 7 order by Cod_Andamento;
