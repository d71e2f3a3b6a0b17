// Leaks LeakSanitizer finds in system libraries, not in our code: D-Bus keeps what SDL's video start
// asked of it for the life of the process. Nothing of ours can free it; sanitizer builds read this.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRIMBLE_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BRIMBLE_ADDRESS_SANITIZER 1
#endif

#ifdef BRIMBLE_ADDRESS_SANITIZER
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
