select * from f(@COD_USER, @COLUMN_UF) where a = 'x@Y' -- @Z
