# The handheld's buttons for a game run under qemu-arm: a stand-in for the pin registers the handheld build
# maps from /dev/mem, a sparse file in the emulator's prefix that the game maps shared and reads afresh at
# every poll, so that a write is a press or a release; and a plain file for /dev/fb0, whose orientation ioctl
# the emulator answers with a failure. Sourced, in bash:
#   pins_begin PREFIX     makes PREFIX/dev/mem (every key released) and PREFIX/dev/fb0
#   hold [KEY...]         holds the given keys and no other (none: every key released)
#   tap KEY [SECONDS]     presses KEY for a few frames and lets it go, then waits SECONDS (1 when not given)
# KEY: left right up down A B X Y L R Menu Select.

# Key bits as the key word numbers them: 0-15 the pins at 0xC000A058, 16-31 those at 0xC000A098.
declare -A key_bit=([left]=16 [right]=17 [up]=18 [down]=19 [A]=20 [B]=21 [X]=22 [Y]=23 [L]=7 [R]=6
    [Menu]=9 [Select]=8)

pins_begin() {
    pin_registers="$1/dev/mem"
    mkdir -p "$1/dev"
    truncate -s $((0xC0000000 + 0x20000)) "$pin_registers"
    : >"$1/dev/fb0"
    hold
}

write_pins() {
    printf '%b' "\\x$(printf %02x $(($2 & 0xFF)))\\x$(printf %02x $(($2 >> 8)))" |
        dd of="$pin_registers" bs=1 seek=$(($1)) conv=notrunc status=none
}

# A pin reads 0 while its key is held.
hold() {
    local word=0 key
    for key in "$@"; do word=$((word | 1 << ${key_bit[$key]})); done
    write_pins 0xC000A058 $((~word & 0xFFFF))
    write_pins 0xC000A098 $((~word >> 16 & 0xFFFF))
}

tap() {
    hold "$1"
    sleep 0.4
    hold
    sleep "${2:-1}"
}
