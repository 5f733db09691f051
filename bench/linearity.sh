#!/usr/bin/env bash
# Checks that every text command of xingfan-cli costs time in proportion to its input: each
# command that takes a text FILE (the list is read from `xingfan-cli --help` and each command's
# own usage line) runs on mixed Chinese/ASCII files of 1, 8 and 64 MB made with a fixed seed,
# writing its result through standard output to /dev/null: with -o the result is flushed to disk
# before it takes its place, a wait that hardly grows with the size and that the controls below
# do not make; and a result written to a file costs the kernel more per byte once gigabytes of
# it wait to go to disk (ascii writes 1.7 GB for 64 MB), which is the file system's cost and not
# the command's. Decoding commands read what their encoding command
# wrote for the same file (from-hex the output of hex, base64-decode that of base64, simplified
# that of traditional, ...), so their input is valid and of the matching size.
#
# Every process pays a fixed cost (start-up, tables) that does not grow with the input, so each
# command also runs on a 4 KB file of the same text: that time is the line's foot. Printed per
# command: the median seconds at 4 KB, 1, 8 and 64 MB; seconds per MB of the source text at each
# size; the deviation of the 64 MB time from
#   dev×8     8 × the 8 MB time (leans negative by 7 × the fixed cost),
#   dev-line  the straight line through the 1 MB and 8 MB points,
#   dev-foot  the straight line through the 4 KB and 8 MB points (the least noisy of the three);
# the least processor time (user + system, to the millisecond) at 1, 8 and 64 MB and the deviation
# of the 64 MB one from the straight line through the 1 MB and 8 MB ones (cpu-line: the cost
# itself, without the waits a shared machine adds to elapsed time; the least of the runs, since
# what the machine adds to a run's processor time only ever adds to it); and the median peak memory (resident
# set, by GNU time) at each size. Rows whose cpu-line lies outside ±10 % are flagged "!", rows
# where only an elapsed-time deviation (line or foot) does "?".
# A command that fails or runs past the time limit is skipped with its message.
# The first two rows are controls, md5sum and iconv on the same files: their cost is linear by
# construction, so their deviations show what the machine itself adds (on a busy machine the
# larger runs tend to come out cheaper per MB).
#
# The sizes take turns within each round of runs, and the smaller sizes run three times a round.
#
# Usage: bench/linearity.sh [BUILD_DIR]   (default: build-release beside this folder's parent)
# Environment: RUNS (default 3) runs per size and command; COMMANDS (space separated) to time
# only those commands; TIME_LIMIT (default 600) seconds for one run before it counts as failed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=bench/common.sh
source "$root/bench/common.sh"
build="${1:-$root/build-release}"
runs="${RUNS:-3}"
small_runs=3   # runs of each smaller size for every run at 64 MB: they are short, and noisier
time_limit="${TIME_LIMIT:-600}"
sizes=(0 1 8 64)   # in MB; 0 stands for the 4 KB file

# --- Tools -------------------------------------------------------------------------------------
if [[ ! -x /usr/bin/time ]]; then
    install_missing_packages time
fi

# --- Release build -----------------------------------------------------------------------------
build_release_cli

work="$(mktemp -d "${TMPDIR:-/tmp}/xf-linearity-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# --- Test files --------------------------------------------------------------------------------
# make_file BYTES PATH (bench/common.sh).

# --- Commands ----------------------------------------------------------------------------------
# Every command whose usage line ends in [FILE] reads a text; the others take a value or a key.
mapfile -t all_commands < <("$cli" --help | awk '/^命令 Commands:/ { on = 1; next }
    on && /^  [a-z]/ { print $1 } on && /^$/ { exit }')
((${#all_commands[@]})) || { echo "no commands in $cli --help" >&2; exit 1; }

# The command whose output is the valid input of a decoding command.
declare -A source_of=(
    [url-gb-decode]=url-gb [url-utf8-decode]=url-utf8 [html-decode]=html [from-hex]=hex
    [base64-decode]=base64 [js-unescape]=js-escape [wap-decode]=wap-encode [decipher]=cipher
    [simplified]=traditional [half-width]=full-width
)
# Options that keep a command's work (or output) proportional to the input.
printf '%s\n' "linearity bench key" >"$work/key"
declare -A options_of=(
    [repeat]="--count 2"
    [aes]="encrypt --key-file $work/key"
)

commands=()
for name in "${all_commands[@]}"; do
    [[ -n ${COMMANDS:-} && " $COMMANDS " != *" $name "* ]] && continue
    usage=$("$cli" "$name" --help | head -n 1)
    [[ $usage == *"[FILE]" ]] && commands+=("$name")
done
((${#commands[@]})) || { echo "none of the commands reads a text FILE (COMMANDS=${COMMANDS:-})" >&2; exit 1; }
# Two public tools whose cost is linear by construction, timed the same way first: how far their
# rows stray from the line is what this machine adds to every row.
commands=(=md5sum =iconv "${commands[@]}")

for size in "${sizes[@]}"; do make_file $((size ? size * 1024 * 1024 : 4096)) "$work/mixed-${size}M.txt"; done

# --- Timing ------------------------------------------------------------------------------------
# The processor seconds (user + system), to the millisecond, of every child the shell had waited
# for when it wrote `times` into the file (in the shell itself, so that nothing else is counted).
children_cpu() { # file
    tail -n 1 "$1" | awk '{
        for (i = 1; i <= 2; i++) { split($i, p, "m"); total += p[1] * 60 + substr(p[2], 1, length(p[2]) - 1) }
        printf "%.3f\n", total }'
}

# One run of a command on a file → "elapsed-seconds peak-MiB cpu-seconds" (cpu: the processor
# time of the run, user + system); nonzero status when it failed.
measure() { # name input
    local name=$1 input=$2 start end status=0
    local -a options
    read -r -a options <<<"${options_of[$name]:-}"
    local -a command=("$cli" "$name" "${options[@]}" "$input")
    case $name in
        =md5sum) command=(md5sum "$input") ;;
        =iconv) command=(iconv -f UTF-8 -t GBK "$input") ;;
    esac
    times >"$work/cpu-before"
    start=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/peak" timeout "$time_limit" "${command[@]}" >/dev/null 2>"$work/err" ||
        status=$?
    end=$EPOCHREALTIME
    times >"$work/cpu-after"
    ((status == 0)) || return "$status"
    awk -v a="$start" -v b="$end" -v k="$(tail -n 1 "$work/peak")" -v c="$(children_cpu "$work/cpu-before")" \
        -v d="$(children_cpu "$work/cpu-after")" \
        'BEGIN { printf "%.4f %.1f %.3f\n", b - a, k / 1024, d - c }'
}

median_of() { # file column
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

minimum_of() { # file column
    cut -d' ' -f"$2" "$1" | sort -n | head -n 1
}

# The input of a command for a size: the source text, or what the encoding command made of it.
input_for() { # name size → path
    local name=$1 size=$2 text="$work/mixed-${size}M.txt"
    local from=${source_of[$name]:-}
    if [[ -z $from ]]; then
        echo "$text"
        return
    fi
    "$cli" "$from" "$text" -o "$work/input-$size" 2>"$work/err" || return 1
    echo "$work/input-$size"
}

header() {
    printf '\n%-15s %6s %7s %7s %7s | %6s %6s %6s | %6s %6s %6s | %6s %6s %6s %6s | %6s %6s %6s | %5s\n' \
        "command" "4K s" "1M s" "8M s" "64M s" "s/MB 1" "8" "64" "dev×8" "line" "foot" \
        "cpu 1M" "8M" "64M" "line" "MiB 1" "8" "64" "in64"
    printf '%s\n' "$(printf '%.0s-' {1..152})"
}

header
flagged=()
for name in "${commands[@]}"; do
    declare -A seconds=() peak=() cpu=() input=()
    failed=""
    for size in "${sizes[@]}"; do
        if ! input[$size]=$(input_for "$name" "$size"); then
            failed="its input (${source_of[$name]}) failed: $(head -n 1 "$work/err")"
            break
        fi
        : >"$work/runs-$size"
    done
    # The sizes take turns, run after run, so that a drift of the machine's speed touches each
    # size alike.
    for ((i = 0; i < runs && ${#failed} == 0; i++)); do
        for size in "${sizes[@]}"; do
            for ((k = 0; k < (size < 64 ? small_runs : 1); k++)); do
                if ! measure "$name" "${input[$size]}" >>"$work/runs-$size"; then
                    failed="failed on ${size} MB: $(head -n 1 "$work/err")"
                    break 3
                fi
            done
        done
    done
    if [[ -z $failed ]]; then
        for size in "${sizes[@]}"; do
            seconds[$size]=$(median_of "$work/runs-$size" 1)
            peak[$size]=$(median_of "$work/runs-$size" 2)
            cpu[$size]=$(minimum_of "$work/runs-$size" 3)
        done
        in_size=$(stat -c %s "${input[64]}")
    fi
    rm -f "$work"/input-*
    if [[ -n $failed ]]; then
        printf '%-16s skipped: %s\n' "$name" "$failed"
        continue
    fi
    # "flag<TAB>row": the flag alone, for the summary, and the row as printed.
    IFS=$'\t' read -r flag row < <(awk -v name="$name" -v t0="${seconds[0]}" -v t1="${seconds[1]}" \
        -v t8="${seconds[8]}" -v t64="${seconds[64]}" -v m1="${peak[1]}" -v m8="${peak[8]}" -v m64="${peak[64]}" \
        -v c1="${cpu[1]}" -v c8="${cpu[8]}" -v c64="${cpu[64]}" \
        -v in64="$in_size" 'function off(d) { return d > 0.10 || d < -0.10 }
        function against(t, line) { return line > 0 ? t / line - 1 : 0 }
        BEGIN {
        dev8 = against(t64, 8 * t8);
        devline = against(t64, t8 + 8 * (t8 - t1));
        devfoot = against(t64, t0 + (t8 - t0) * 64 / 8);
        cpuline = against(c64, c8 + 8 * (c8 - c1));
        flag = off(cpuline) ? "!" : (off(devfoot) || off(devline)) ? "?" : "-";
        printf "%s\t%-15s %6.3f %7.3f %7.3f %7.3f | %6.3f %6.3f %6.3f | %+5.0f%% %+5.0f%% %+5.0f%% | %6.3f %6.3f %6.3f %+5.0f%% | %6.0f %6.0f %6.0f | %4.0fM %s\n",
            flag, name, t0, t1, t8, t64, t1, t8 / 8, t64 / 64, 100 * dev8, 100 * devline, 100 * devfoot,
            c1, c8, c64, 100 * cpuline, m1, m8, m64, in64 / 1048576, (flag == "-" ? "" : flag)
    }')
    echo "$row"
    [[ $flag != - && $name != =* ]] && flagged+=("$name$flag")
done
echo
echo "Medians of $runs runs at 64 MB and $((runs * small_runs)) at each smaller size. s/MB: per MB of"
echo "the source text (decoders read their encoder's output, whose size at 64 MB is in64). The 64 MB"
echo "time against: dev×8 8 × the 8 MB time; line the straight line through the 1 MB and 8 MB"
echo "points; foot the straight line through the 4 KB and 8 MB points. cpu: least processor seconds"
echo "(user + system) at 1, 8 and 64 MB, and the 64 MB figure against the straight line through the"
echo "1 MB and 8 MB ones. MiB: median peak resident set."
echo "=md5sum and =iconv (UTF-8 to GBK) are the controls: public tools with linear cost; their"
echo "deviations are the machine's own."
echo "Outside ±10 %: ${flagged[*]:-none} (! by processor time, ? by elapsed time only)"
