# Shared by the benchmark scripts: the release command-line build they time, and the mixed
# Chinese/ASCII test files they time it on. Source it after setting `root` and `build`.

# Installs the Debian packages named, when any is named: the peers and tools of the benchmarks,
# never anything the program or its tests need.
install_missing_packages() {
    (($#)) || return 0
    local sudo_cmd=()
    [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "$@"
}

# Configures and builds the release xingfan-cli into "$build"; sets `cli` to its path.
build_release_cli() {
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DXF_BUILD_BENCH=ON -DXF_BUILD_UI=OFF \
        -DXF_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" -j2 --target xingfan-cli >/dev/null
    cli="$build/src/cli/xingfan-cli"
}

# Words of Chinese (simplified, with phrases opencc knows) and ASCII, picked by awk's generator
# from a fixed seed; CR LF line breaks, so the workbench and the byte tools see the same bytes.
make_file() { # bytes path
    LC_ALL=C awk -v target="$1" 'BEGIN {
        srand(20261212);
        n = split("中文 字符串 处理 工具 头发 发展 软件 网络 计算机 汉字 编码 简体 繁体 " \
                  "the quick brown fox 12345 hello world, URL=http://example/ a+b;c ", words, " ");
        size = 0; line = "";
        while (1) {
            line = line words[int(rand() * n) + 1] (rand() < 0.5 ? " " : "");
            if (length(line) < 60) continue;
            if (size + length(line) + 2 > target) break;
            printf "%s\r\n", line;
            size += length(line) + 2;
            line = "";
        }
    }' >"$2"
}
