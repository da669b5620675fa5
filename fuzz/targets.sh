# Sourced by fuzz/run.sh and fuzz/replay.sh: the targets, their seeds and their longest input.
xrv_fuzz_targets=(fuzz_replies fuzz_settings_file fuzz_lines fuzz_image_json fuzz_link_target
                  fuzz_profile fuzz_tcp_server fuzz_tcp_client fuzz_serial_link fuzz_paced_run)

# The seed folders of TARGET, relative to the source tree.
xrv_fuzz_seeds() {
    echo "fuzz/corpus/$1"
    [ "$1" != fuzz_settings_file ] || echo tests/core/fixtures
}

# Room for a whole file: a settings file is about 28 kB, an export about 100 kB; for every
# reply of an XRV-C read-back (17 kB) with its receives' ends.
xrv_fuzz_max_len() {
    case $1 in
        fuzz_settings_file) echo 40000 ;;
        fuzz_image_json) echo 131072 ;;
        fuzz_paced_run) echo 24000 ;;
        *) echo 4096 ;;
    esac
}

# Whether clang and libFuzzer's runtime can build a fuzz target here.
xrv_fuzz_runtime_present() {
    command -v clang++ >/dev/null 2>&1 || return 1
    local probe
    probe=$(mktemp -d)
    echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' \
        >"$probe/p.cpp"
    clang++ -fsanitize=fuzzer "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1
    local status=$?
    rm -rf "$probe"
    return $status
}
