-- Extensions and the text helpers that indexes use. The schema "lib" survives upgrades, so a change to what one of
-- these functions answers needs a "reindex" too.

create extension if not exists citext;
create extension if not exists pgcrypto;
create extension if not exists unaccent;
create extension if not exists pg_trgm;

create schema if not exists lib;

-- Lower case without accents; null gives ''.
create or replace function lib.fold(value text) returns text language sql immutable parallel safe
return lower(public.unaccent('public.unaccent'::regdictionary, coalesce(value, '')));

-- The "like" pattern for a typed text: "%" stands for any text, every other character for itself.
create or replace function lib.pattern(typed text) returns text language sql immutable parallel safe
return '%' || replace(replace(lib.fold(btrim(typed)), '\', '\\'), '_', '\_') || '%';

-- The planner inlines this, so it uses an index "using gin (lib.fold(column) gin_trgm_ops)".
create or replace function lib.contains(value text, typed text) returns boolean language sql immutable parallel safe
return lib.fold(value) like lib.pattern(typed);

create or replace function lib.digits(value text) returns text language sql immutable parallel safe
return regexp_replace(value, '[^0-9]', '', 'g');

-- A table name, search key or extension, ready to compare with a citext column: against plain text, case would count.
create or replace function lib.key(value text) returns public.citext language sql immutable parallel safe
return btrim(value)::public.citext;

-- How passwords are kept. bcrypt reads 72 bytes at most, so it is given a digest of the password.
create or replace function lib.hash_senha(senha text, sal text) returns text language sql immutable
return public.crypt(encode(public.digest(senha, 'sha256'), 'base64'), sal);

create or replace function lib.novo_sal() returns text language sql
return public.gen_salt('bf', 10);

-- The password of an office's logon login, which the directory hands to anyone who names the office's domain. It
-- follows from the office's own login and password, so that every command that knows them agrees on it, and bcrypt
-- makes guessing that password from it slow.
create or replace function lib.senha_de_logon(login text, senha text) returns text language sql immutable
return right(lib.hash_senha(senha, '$2a$10$' || translate(left(encode(public.digest('logon ' || login, 'sha256'),
                                                                    'base64'), 22), '+', '.')), 31);

-- The name of that login.
create or replace function lib.login_de_logon(login text) returns text language sql immutable
return login || '_logon';
