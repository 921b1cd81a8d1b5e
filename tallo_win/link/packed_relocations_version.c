/* The app's packed relocations load only from a file that needs glibc's GLIBC_ABI_DT_RELR version:
   a weak reference to that version's own symbol adds the need (GNU ld adds it by itself). Nothing
   reads the reference. */
__asm__(".symver pavu_packed_relocations_version, GLIBC_ABI_DT_RELR@GLIBC_ABI_DT_RELR");
extern char pavu_packed_relocations_version[] __attribute__((weak));
__attribute__((used, retain)) static const void* const pavu_packed_relocations_need =
    pavu_packed_relocations_version;
