-- What scripts/database needs in every database. The client's role cannot enter the schema "private".

-- Two upgrades of one database take turns.
select pg_advisory_xact_lock(hashtext('scripts/database'));

create schema if not exists private;

create table if not exists private.applied_file (
    name       text primary key,
    applied_at timestamp not null default localtimestamp(0)
);

-- Drops our triggers, policies, views, routines and row types in every schema of ours but "lib", whatever version
-- made them, so that each routines file runs on a clean slate and may change any signature. "lib" holds what indexes,
-- defaults and constraints use, and is replaced in place. Objects of extensions stay, and so does a schema that an
-- office made for itself: a new schema of ours joins the list.
-- Routines are dropped without "cascade": one that a column or an index uses fails the upgrade and loses nothing.
create or replace procedure private.drop_routines() language plpgsql as $$
declare
    extension_objects constant oid[] := array(select objid from pg_depend where deptype = 'e');
    schemas constant oid[] := array(select oid from pg_namespace where nspname in ('public', 'vrel', 'private'));
    command text;
begin
    for command in
        select format('drop trigger %I on %s', t.tgname, t.tgrelid::regclass)
        from pg_trigger t join pg_class c on c.oid = t.tgrelid
        where not t.tgisinternal and c.relnamespace = any (schemas) and t.oid <> all (extension_objects)
    loop
        execute command;
    end loop;

    for command in
        select format('drop policy %I on %s', p.polname, p.polrelid::regclass)
        from pg_policy p join pg_class c on c.oid = p.polrelid
        where c.relnamespace = any (schemas) and p.oid <> all (extension_objects)
    loop
        execute command;
    end loop;

    select 'drop view ' || string_agg(oid::regclass::text, ', ') || ' cascade' into command
    from pg_class where relkind = 'v' and relnamespace = any (schemas) and oid <> all (extension_objects);
    execute coalesce(command, '');

    -- Not this procedure, which is running; the file that defines it has just replaced it.
    select 'drop routine ' || string_agg(oid::regprocedure::text, ', ') into command
    from pg_proc
    where pronamespace = any (schemas) and oid <> all (extension_objects)
      and oid <> 'private.drop_routines()'::regprocedure;
    execute coalesce(command, '');

    select 'drop type ' || string_agg(reltype::regtype::text, ', ') into command
    from pg_class where relkind = 'c' and relnamespace = any (schemas) and reltype <> all (extension_objects);
    execute coalesce(command, '');
end $$;

call private.drop_routines();

-- Moves each identity past the keys that were inserted explicitly; never backwards.
create or replace procedure private.advance_sequences() language plpgsql as $$
declare
    item record;
begin
    for item in
        select a.attrelid::regclass as relation, a.attname, s.seqrelid,
               coalesce(pg_sequence_last_value(s.seqrelid), s.seqstart - 1) as last_key
        from pg_attribute a
        join pg_depend d on (d.refobjid, d.refobjsubid) = (a.attrelid, a.attnum) and d.deptype = 'i'
        join pg_sequence s on s.seqrelid = d.objid
        where a.attidentity <> ''
    loop
        execute format('select setval($1, max(%1$I)) from %2$s having max(%1$I) > $2', item.attname, item.relation)
            using item.seqrelid, item.last_key;
    end loop;
end $$;
