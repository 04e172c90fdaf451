# shellcheck shell=bash
# A private PostgreSQL cluster on loopback, apart from any that the system runs.

postgres_bin=/usr/lib/postgresql/15/bin

# PostgreSQL refuses to run as root, so root lends the cluster to the postgres account.
as_cluster_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        (cd / && setpriv --reuid=postgres --regid=postgres --init-groups "$@")
    else
        "$@"
    fi
}

# postgres_create FOLDER: makes a cluster whose administrator is "postgres" with the password $PGPASSWORD.
postgres_create() {
    local password_file=$1.password
    mkdir -p "$1"
    (umask 077 && printf '%s\n' "$PGPASSWORD" >"$password_file")
    [ "$(id -u)" -ne 0 ] || chown postgres: "$1" "$password_file"
    as_cluster_owner "$postgres_bin/initdb" --pgdata="$1" --username=postgres --pwfile="$password_file" \
        --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 --no-sync >/dev/null
    rm "$password_file"
}

# postgres_start FOLDER PORT [SERVER OPTION...]: starts the cluster and points libpq's variables at it.
postgres_start() {
    local folder=$1 port=$2
    shift 2
    as_cluster_owner "$postgres_bin/pg_ctl" start --pgdata="$folder" --log="$folder/server.log" --wait --silent \
        -o "-p $port -c listen_addresses=127.0.0.1 -c unix_socket_directories='' $*" ||
        die "PostgreSQL did not start: $(tail -n 5 "$folder/server.log")"
    export PGHOST=127.0.0.1 PGPORT=$port PGUSER=postgres
}

# postgres_stop FOLDER: does nothing unless it runs. After a power cut the recorded process may be a stranger.
postgres_stop() {
    [ -f "$1/postmaster.pid" ] || return 0
    grep -qsF -- "$1" "/proc/$(head -n 1 "$1/postmaster.pid")/cmdline" || return 0
    as_cluster_owner "$postgres_bin/pg_ctl" stop --pgdata="$1" --mode=fast --wait --silent
}
