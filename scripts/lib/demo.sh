# shellcheck shell=bash
# The demo office: a private cluster, a folder of stored files and an installation file, all in one folder.

: "${root:?source common.sh first}"

demo_login=admin@demo.adv.br

# Root's cluster belongs to the postgres account, which cannot enter root's home.
default_demo_folder() {
    if [ "$(id -u)" -eq 0 ]; then
        echo /var/lib/quorvan-demo
    else
        echo "${XDG_DATA_HOME:-$HOME/.local/share}/quorvan/demo"
    fi
}

# claim_demo FOLDER: makes it this script's demo until the script ends. Whatever may outlive the script must be
# started with 9>&-, or it would keep the claim.
claim_demo() {
    (umask 022 && mkdir -p "$1")
    demo=$(realpath "$1")
    chmod 711 "$demo"
    exec 9>"$demo/lock"
    flock --nonblock 9 || die "The demo office in $demo is already open. Close that Quorvan first."
    trap stop_demo EXIT
}

create_demo_secrets() (
    umask 077
    cat >"$demo/secrets.part" <<TEXT
PGPASSWORD=$(random_password)
QUORVAN_DIRECTORY_PASSWORD=$(random_password)
QUORVAN_OFFICE_PASSWORD=$(random_password)
QUORVAN_ENVELOPE_KEY=$(random_password 6)
TEXT
    mv "$demo/secrets.part" "$demo/secrets"
)

# Derived from the cluster's secrets, so that it can be printed at every start and yet stands in no file.
demo_password() { sha256sum <"$demo/secrets" | cut -c 1-12; }

write_demo_installation() (
    umask 077
    cat >"$demo/quorvan.ini" <<TEXT
; Written anew at every start of the demo office.
[database]
port=$PGPORT

[directory]
host=$PGHOST
database=quorvan
login=$QUORVAN_DIRECTORY_LOGIN
password=$QUORVAN_DIRECTORY_PASSWORD

[storage]
endpoint="file://$demo/files/{account}"
test_account=demo

[files]
envelope_key=$QUORVAN_ENVELOPE_KEY

[guide]
portal=http://127.0.0.1:19081/
TEXT
)

# Upgrades the offices that new accounts have taken, and keeps one more ready. Each has its own login and files.
prepare_account_offices() (
    local secret=$QUORVAN_OFFICE_PASSWORD used number
    used=$(psql --no-psqlrc --dbname=quorvan --tuples-only --no-align \
        --command='select count(Dt_Usado) from Sys_EscritorioReserva')
    for number in $(seq $((used + 1))); do
        QUORVAN_OFFICE_LOGIN=conta$number QUORVAN_STORAGE_ACCOUNT=conta$number
        QUORVAN_OFFICE_PASSWORD=$(sha256sum <<<"$secret $number" | cut -c 1-32)
        "$root/scripts/database" office "conta$number"
        "$root/scripts/database" cep "conta$number" "$root/database/samples/cep.csv"
        "$root/scripts/database" reserve quorvan "conta$number"
    done
)

# In a subshell, so that the secrets never reach the program's environment.
start_demo_databases() (
    set -a
    # shellcheck source=/dev/null
    source "$demo/secrets"
    QUORVAN_DIRECTORY_LOGIN=quorvan_logon QUORVAN_OFFICE_LOGIN=demo QUORVAN_OFFICE_HOST=127.0.0.1
    QUORVAN_STORAGE_ACCOUNT=demo QUORVAN_DEMO_PASSWORD=$(demo_password)
    export QUORVAN_OFFICE_LOGIN QUORVAN_OFFICE_HOST QUORVAN_STORAGE_ACCOUNT QUORVAN_DEMO_PASSWORD
    set +a

    if [ ! -d "$demo/postgres" ]; then
        say "Creating the demo office in $demo"
        rm -rf "$demo/postgres.part"
        postgres_create "$demo/postgres.part"
        mv "$demo/postgres.part" "$demo/postgres"
    fi
    postgres_start "$demo/postgres" "$(free_port)"
    "$root/scripts/database" directory quorvan
    "$root/scripts/database" office demo --demo
    "$root/scripts/database" register quorvan "${demo_login#*@}" demo
    "$root/scripts/database" cep quorvan "$root/database/samples/cep.csv"
    "$root/scripts/database" cep demo "$root/database/samples/cep.csv"
    prepare_account_offices
    write_demo_installation
)

# start_demo PROGRAM...: creates or upgrades the databases and starts the program on them, as $demo_pid.
start_demo() {
    unset "${!PG@}" # They would point libpq at somebody's own server.
    [ -f "$demo/secrets" ] || create_demo_secrets
    [ -d "$demo/files" ] || mkdir -m 700 "$demo/files"
    # The demo's document models, which its repository rows name; a model that the user has replaced stays.
    mkdir -p "$demo/files/demo/repositorio"
    for model in "$root"/database/samples/repositorio/*; do
        [ -e "$demo/files/demo/repositorio/${model##*/}" ] || cp "$model" "$demo/files/demo/repositorio/"
    done
    # The files that the demo's Kolm entries name; one that the user has replaced stays.
    mkdir -p "$demo/files/demo/docdigitais"
    for arquivo in "$root"/database/samples/docdigitais/*; do
        [ -e "$demo/files/demo/docdigitais/${arquivo##*/}" ] || cp "$arquivo" "$demo/files/demo/docdigitais/"
    done
    # The gazettes and the "Cad" module's captured documents arrive once: what the user files or discards stays gone.
    for caixa in publicacao digidocumento; do
        if [ ! -d "$demo/files/demo/$caixa" ]; then
            mkdir -p "$demo/files/demo/$caixa.part"
            cp "$root/database/samples/$caixa/"*.pdf "$demo/files/demo/$caixa.part/"
            mv "$demo/files/demo/$caixa.part" "$demo/files/demo/$caixa"
        fi
    done
    postgres_stop "$demo/postgres" # Left running by a script that was killed.
    start_demo_databases 9>&-
    # The demo's court pages, which the registration window's browser tabs open for the demo's case numbers.
    if command -v python3 >/dev/null; then
        python3 -m http.server --bind 127.0.0.1 --directory "$root/database/samples/tribunais" 19080 \
            >/dev/null 2>&1 9>&- &
        court_pages_pid=$!
        # The demo's bank portal, which issues the court-fee guides; its pages end in ".jsp", as the bank's do.
        python3 -c 'import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
handler.func.extensions_map[".jsp"] = "text/html"
http.server.ThreadingHTTPServer(("127.0.0.1", 19081), handler).serve_forever()' \
            "$root/database/samples/portal" >/dev/null 2>&1 9>&- &
        portal_pid=$!
    fi

    QUORVAN_INSTALLATION=$demo/quorvan.ini "$@" 9>&- &
    demo_pid=$!
}

# Returns the program's exit status.
wait_for_demo() {
    local status=0
    wait "$demo_pid" || status=$?
    demo_pid=
    return "$status"
}

stop_demo() {
    if [ -n "${court_pages_pid:-}" ]; then
        kill "$court_pages_pid" 2>/dev/null || true
    fi
    if [ -n "${portal_pid:-}" ]; then
        kill "$portal_pid" 2>/dev/null || true
    fi
    if [ -n "${demo_pid:-}" ]; then
        kill "$demo_pid" 2>/dev/null || true
        wait_for_demo || true
    fi
    postgres_stop "$demo/postgres"
}
