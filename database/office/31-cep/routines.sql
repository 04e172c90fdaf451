\include common/cep-routines.sql
