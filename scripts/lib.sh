# shellcheck shell=bash
# What the build and test scripts share. Sourced, in bash.

# Installs those of the given Debian packages that are not installed yet, with sudo when not root; quiet and
# quick when nothing is missing. It says what it installs on stderr, so a script's output stays its own.
install_missing_packages() {
    local package missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}" >&2
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The cmake arguments that put ccache before the compilers, where it is installed: the armel builds are
# rebuilt from scratch whenever their folder is cleared.
compiler_launcher_args() {
    command -v ccache >/dev/null && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
    return 0
}

# Builds the CMake tree DIR with JOBS jobs (only the TARGETs when given), showing only the compiler's warnings
# and errors, and returns the build's status. Two passes because the filter loses the status: the first pass goes through grep, which
# drops the progress lines (among them a warning is easily missed, and a clean build should look clean) but
# ends the pipe with its own status; the second finds everything up to date when the first succeeded, and
# otherwise fails the same way again, with the error output on stderr and a status the caller can act on.
build_showing_warnings() {
    local dir="$1" jobs="$2" targets=()
    shift 2
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build "$dir" -j"$jobs" "${targets[@]}" -- --no-print-directory 2>&1 | grep -E "warning|error" || true
    cmake --build "$dir" -j"$jobs" "${targets[@]}" >/dev/null
}
