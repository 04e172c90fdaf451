\include common/cep-tables.sql
