# shellcheck shell=bash
# The servers that the tests talk to. They live in one scratch folder and end with the calling script.

: "${root:?source common.sh first}"

install_azurite() {
    local folder=$root/tests/services
    [ -x "$folder/node_modules/.bin/azurite-blob" ] && [ -f "$folder/node_modules/@azure/storage-blob/package.json" ] &&
        [ -f "$folder/node_modules/node-sql-parser/package.json" ] && return 0
    command -v npm >/dev/null || install_packages nodejs npm
    say "Installing Azurite, the storage client library and the second T-SQL parser"
    npm ci --prefix "$folder" --no-audit --no-fund --ignore-scripts --loglevel=error
}

# Container names are fixed, so tests that run together need an account each; test::StorageAccount hands them out.
start_azurite() {
    local port accounts
    port=$(free_port)
    mapfile -t accounts < <(seq -f 'quorvantest%g' $((2 * $(nproc))))
    export QUORVAN_TEST_STORAGE_ACCOUNTS="${accounts[*]}" QUORVAN_TEST_STORAGE_KEY
    export QUORVAN_TEST_STORAGE_ENDPOINT="http://127.0.0.1:$port/{account}"
    export QUORVAN_TEST_STORAGE_LOCKS=$scratch/accounts
    mkdir "$QUORVAN_TEST_STORAGE_LOCKS"
    QUORVAN_TEST_STORAGE_KEY=$(openssl rand -base64 32)
    AZURITE_ACCOUNTS=$(printf "%s:$QUORVAN_TEST_STORAGE_KEY;" "${accounts[@]}") \
        "$root/tests/services/node_modules/.bin/azurite-blob" --blobHost 127.0.0.1 --blobPort "$port" \
        --inMemoryPersistence --disableTelemetry --silent >"$scratch/azurite.log" 2>&1 &
    azurite_pid=$!
}

wait_for_azurite() {
    for _ in $(seq 600); do
        grep -q 'successfully listens' "$scratch/azurite.log" && return 0
        kill -0 "$azurite_pid" 2>/dev/null || break
        sleep 0.1
    done
    die "Azurite did not start: $(cat "$scratch/azurite.log")"
}

# Each test clones these two.
create_templates() {
    export QUORVAN_OFFICE_LOGIN=quorvan_office QUORVAN_DIRECTORY_LOGIN=quorvan_directory
    export QUORVAN_TEST_DATABASE_SCRIPT=$root/scripts/database
    export QUORVAN_OFFICE_PASSWORD QUORVAN_DIRECTORY_PASSWORD QUORVAN_DEMO_PASSWORD
    QUORVAN_OFFICE_PASSWORD=$(random_password)
    QUORVAN_DIRECTORY_PASSWORD=$(random_password)
    QUORVAN_DEMO_PASSWORD=$(random_password 6)
    "$root/scripts/database" directory template_directory
    "$root/scripts/database" office template_office --demo
    "$root/scripts/database" cep template_directory "$root/database/samples/cep.csv"
    "$root/scripts/database" cep template_office "$root/database/samples/cep.csv"
}

stop_test_services() {
    [ -z "${azurite_pid:-}" ] || kill -KILL "$azurite_pid" 2>/dev/null || true
    wait 2>/dev/null
    postgres_stop "$scratch/postgres"
    rm -rf "$scratch"
}

start_test_services() {
    install_azurite
    scratch=$(mktemp -d -t quorvan-test.XXXXXX)
    chmod 711 "$scratch"
    trap stop_test_services EXIT

    start_azurite
    export PGPASSWORD
    PGPASSWORD=$(random_password)
    postgres_create "$scratch/postgres"
    postgres_start "$scratch/postgres" "$(free_port)" \
        -c fsync=off -c full_page_writes=off -c max_connections=300 -c autovacuum=off
    create_templates
    wait_for_azurite

    mkdir "$scratch/tmp"
    export TMPDIR=$scratch/tmp
}
