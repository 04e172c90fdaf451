# shellcheck shell=bash
# What the scripts share: the project's root, messages and package installation.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

say() { printf '==> %s\n' "$*"; }

die() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

random_password() { openssl rand -hex "${1:-16}"; }

# Prints a loopback port that nothing listens on, from below the range that the kernel hands to clients.
free_port() {
    local port
    while :; do
        port=$((20000 + RANDOM % 12000))
        (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
    done
    echo "$port"
}

is_installed() { [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]; }

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
    local package missing=() sudo=()
    for package; do
        is_installed "$package" || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0

    if [ "$(id -u)" -ne 0 ]; then
        say "Using sudo to install missing packages."
        { command -v sudo >/dev/null && sudo -v; } ||
            die "Missing packages: ${missing[*]}. Install them as root, or run this as a user who may use sudo."
        sudo=(sudo)
        sudo_granted=1
    fi
    say "Installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq

    # Left to itself, the server's package would create and start a system cluster, which we have no use for.
    local no_cluster=/etc/postgresql-common/createcluster.d/quorvan.conf status=0
    if [[ " ${missing[*]} " == *" postgresql-15 "* ]]; then
        "${sudo[@]}" install -D -m 644 /dev/null "$no_cluster"
        echo 'create_main_cluster = false' | "${sudo[@]}" tee "$no_cluster" >/dev/null
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" ||
        status=$?
    "${sudo[@]}" rm -f "$no_cluster"
    return "$status"
}

# install_groups GROUP...: installs the named groups of scripts/packages.txt.
install_groups() {
    local packages
    mapfile -t packages < <(awk -v wanted=" $* " '
        /^\[/ { on = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
        on && /^[a-z0-9]/' "$root/scripts/packages.txt")
    install_packages "${packages[@]}"
    quiet_odbc_driver
}

# Debian registers the PostgreSQL driver with CommLog=1. The driver falls back to that whenever its last connection
# closes, whatever the connection string says, and leaves a /tmp/psqlodbc_*.log behind each program that used it.
quiet_odbc_driver() {
    local ini=/etc/odbcinst.ini quiet sudo=()
    [ -f "$ini" ] || return 0
    quiet=$(awk '/^\[/ { pg = /^\[PostgreSQL/ } pg && /^CommLog[ \t]*=/ { sub(/=.*/, "=0") } { print }' "$ini")
    [ "$quiet" != "$(cat "$ini")" ] || return 0
    # Not worth asking for sudo on its own: an account whose packages are in place never meets it.
    if [ "$(id -u)" -ne 0 ]; then
        if [ -z "${sudo_granted:-}" ]; then
            say "Leaving the driver's communication log on in $ini, which only root may change (CommLog=0)."
            return 0
        fi
        sudo=(sudo)
    fi
    say "Turning off the communication log of the PostgreSQL ODBC driver in $ini"
    printf '%s\n' "$quiet" | "${sudo[@]}" tee "$ini.quorvan" >/dev/null
    "${sudo[@]}" mv "$ini.quorvan" "$ini"
}
