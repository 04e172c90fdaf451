-- Reads how the directory reaches an office into :host, :login and :password, the office's own login and password.
\getenv host QUORVAN_OFFICE_HOST
\getenv login QUORVAN_OFFICE_LOGIN
\getenv password QUORVAN_OFFICE_PASSWORD
