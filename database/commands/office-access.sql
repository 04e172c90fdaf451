-- Reads how the client reaches an office into :host, :login, :password, :account and :key.
\set account ''
\set key ''
\getenv host QUORVAN_OFFICE_HOST
\getenv login QUORVAN_OFFICE_LOGIN
\getenv password QUORVAN_OFFICE_PASSWORD
\getenv account QUORVAN_STORAGE_ACCOUNT
\getenv key QUORVAN_STORAGE_KEY
