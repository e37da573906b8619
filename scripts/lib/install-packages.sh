# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: `install_packages NAME...` installs those of the named Debian packages that are not
# installed yet, through sudo when not run as root. The package lists are fetched at most once, also across
# the scripts that one script starts.

install_packages() {
    local package missing=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == *"install ok installed"* ]] ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local as_root=()
    [ "$(id -u)" -ne 0 ] && as_root=(sudo)
    # sudo does not pass the environment on, so the variable goes on the command line.
    if [ -z "${VINTREL_APT_UPDATED:-}" ]; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
        export VINTREL_APT_UPDATED=1
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
