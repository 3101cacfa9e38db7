#pragma once
#include <zip.h>

namespace coffrely::profile {

// libzip pulls in OpenSSL's libcrypto, bzip2 and zlib; linked into the program they would be
// loaded and relocated at every start, though only an export or a restore touches an archive. So
// the library is opened on first use and these are the only entry points taken from it. The
// prototypes come from zip.h, so a mismatch fails to compile.
// The formatter indents a list of macro calls deeper on every run, so it leaves this one be.
// clang-format off
#define COFFRELY_ZIP_ENTRY_POINTS(X) \
  X(zip_error_init) X(zip_error_strerror) X(zip_source_buffer_create) X(zip_source_keep) \
  X(zip_open_from_source) X(zip_source_free) X(zip_discard) X(zip_source_buffer) X(zip_strerror) \
  X(zip_file_add) X(zip_set_file_compression) X(zip_file_set_dostime) X(zip_close) X(zip_source_open) \
  X(zip_source_error) X(zip_source_seek) X(zip_source_tell) X(zip_source_read) X(zip_source_close) \
  X(zip_get_num_entries) X(zip_stat_index) X(zip_fopen_index) X(zip_fread) X(zip_fclose) \
  X(zip_file_get_external_attributes) X(zip_stat_init)
// clang-format on

struct ZipLibrary {
#define COFFRELY_DECLARE_ENTRY(name) decltype(&::name) name = nullptr;
  COFFRELY_ZIP_ENTRY_POINTS(COFFRELY_DECLARE_ENTRY)
#undef COFFRELY_DECLARE_ENTRY
};

// Opened once for the rest of the run; throws Error when it is missing or lacks an entry point.
const ZipLibrary& zipLibrary();

}  // namespace coffrely::profile
