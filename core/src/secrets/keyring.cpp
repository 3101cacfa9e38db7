#include "secrets/keyring.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "base/error.h"
#include "base/log.h"
#include "base/runtime_library.h"

namespace coffrely::secrets {
using namespace std::chrono_literals;

namespace {

// libsecret brings GIO, GObject, GLib, libgcrypt and half a dozen more; linked into the program
// they cost every start of `coffrely call` its dynamic-linking time, though only saving or using
// a PDF password ever talks to the keyring. So the library is opened on first use and these are
// the only entry points taken from it (dlsym on its handle also finds those of GIO and GLib,
// which it loads). The prototypes still come from the headers, so a mismatch fails to compile.
// The formatter indents a list of macro calls deeper on every run, so it leaves this one be.
// clang-format off
#define COFFRELY_KEYRING_ENTRY_POINTS(X) \
  X(g_cancellable_new) X(g_cancellable_cancel) X(g_object_unref) X(g_error_matches) X(g_error_free) \
  X(g_io_error_quark) X(g_bus_get_sync) X(g_dbus_connection_set_exit_on_close) X(g_dbus_connection_call_sync) \
  X(g_variant_new) X(g_variant_get) X(g_variant_unref) X(g_variant_iter_loop) X(g_variant_iter_free) \
  X(secret_password_lookup_sync) X(secret_password_store_sync) X(secret_password_free)
// clang-format on

struct SecretLibrary {
#define COFFRELY_DECLARE_ENTRY(name) decltype(&::name) name = nullptr;
  COFFRELY_KEYRING_ENTRY_POINTS(COFFRELY_DECLARE_ENTRY)
#undef COFFRELY_DECLARE_ENTRY
};

constexpr const char* kSecretLibraryFile = "libsecret-1.so.0";

using LoadedSecretLibrary = LoadedEntries<SecretLibrary>;

// Opened once for the rest of the run (GLib cannot be unloaded anyway); every thread sees the
// same outcome.
const LoadedSecretLibrary& loadedSecretLibrary() {
  static const LoadedSecretLibrary loaded =
      loadEntries<SecretLibrary>(kSecretLibraryFile, [](RuntimeLibrary& library, SecretLibrary& entries) {
#define COFFRELY_TAKE_ENTRY(name) library.take(entries.name, #name);
        COFFRELY_KEYRING_ENTRY_POINTS(COFFRELY_TAKE_ENTRY)
#undef COFFRELY_TAKE_ENTRY
      });
  return loaded;
}

// The entry points, or Error when the library is not there to be used.
const SecretLibrary& secretLibrary() {
  const LoadedSecretLibrary& loaded = loadedSecretLibrary();
  if (!loaded.failure.empty()) throw Error("desktop keyring: " + loaded.failure);
  return loaded.entries;
}

// A keyring that has not answered by then is treated as absent when choosing where to seal.
constexpr auto kBusAnswer = 1s;

// Cancels its GCancellable when the time runs out, so a keyring that never replies (or sits on
// a prompt) cannot hold the call.
class Deadline {
 public:
  Deadline(const SecretLibrary& lib, std::chrono::milliseconds limit)
      : cancellable_(lib.g_cancellable_new(), lib.g_object_unref),
        watcher_([this, cancel = lib.g_cancellable_cancel, limit](std::stop_token stop) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          wake.wait_for(lock, stop, limit, [] { return false; });
          if (!stop.stop_requested()) cancel(cancellable_.get());
        }) {}
  GCancellable* get() const { return cancellable_.get(); }

 private:
  std::unique_ptr<GCancellable, decltype(&::g_object_unref)> cancellable_;
  std::jthread watcher_;  // declared last: joined before the cancellable goes
};

Error keyringError(const SecretLibrary& lib, GError* error) {
  std::string reason = lib.g_error_matches(error, lib.g_io_error_quark(), G_IO_ERROR_CANCELLED)
                           ? "the desktop keyring did not answer in time"
                           : std::string("desktop keyring: ") + error->message;
  lib.g_error_free(error);
  return Error(reason);
}

// One call to the bus itself; nullptr when it fails or does not answer in time.
GVariant* askBus(const SecretLibrary& lib, GDBusConnection* bus, const char* method, GVariant* args,
                 const char* replyType, GCancellable* cancellable) {
  GError* error = nullptr;
  // The reply type as G_VARIANT_TYPE gives it without its debugging check, which would be one
  // more entry point to load.
  GVariant* reply = lib.g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method, args,
      reinterpret_cast<const GVariantType*>(replyType), G_DBUS_CALL_FLAGS_NONE,
      static_cast<int>(std::chrono::milliseconds(kBusAnswer).count()), cancellable, &error);
  if (error) lib.g_error_free(error);
  return reply;
}

constexpr const char* kSecretService = "org.freedesktop.secrets";

bool secretServiceRunning(const SecretLibrary& lib, GDBusConnection* bus, GCancellable* cancellable) {
  GVariant* reply = askBus(lib, bus, "NameHasOwner", lib.g_variant_new("(s)", kSecretService), "(b)", cancellable);
  if (!reply) return false;
  gboolean owned = FALSE;
  lib.g_variant_get(reply, "(b)", &owned);
  lib.g_variant_unref(reply);
  return owned;
}

// A keyring that is installed but not yet running is started by the bus on first use.
bool secretServiceStartable(const SecretLibrary& lib, GDBusConnection* bus, GCancellable* cancellable) {
  GVariant* reply = askBus(lib, bus, "ListActivatableNames", nullptr, "(as)", cancellable);
  if (!reply) return false;
  GVariantIter* names = nullptr;
  const char* name = nullptr;
  bool found = false;
  lib.g_variant_get(reply, "(as)", &names);
  while (lib.g_variant_iter_loop(names, "&s", &name)) found = found || std::strcmp(name, kSecretService) == 0;
  lib.g_variant_iter_free(names);
  lib.g_variant_unref(reply);
  return found;
}

const SecretSchema* keySchema() {
  static const SecretSchema schema = {
      "org.coffrely.Sealer",
      SECRET_SCHEMA_NONE,
      {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
  };
  return &schema;
}

constexpr const char* kPurpose = "pdf-passwords";

}  // namespace

// Without a session bus address GLib would try to launch a bus of its own.
bool sessionBusKnown() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat st {};
  return ::stat((std::filesystem::path(runtime) / "bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool keyringPresent() {
  if (!sessionBusKnown()) return false;
  const LoadedSecretLibrary& loaded = loadedSecretLibrary();
  if (!loaded.failure.empty()) {
    logLine("desktop keyring: " + loaded.failure);
    return false;
  }
  const SecretLibrary& lib = loaded.entries;
  Deadline deadline(lib, kBusAnswer);
  GError* error = nullptr;
  GDBusConnection* bus = lib.g_bus_get_sync(G_BUS_TYPE_SESSION, deadline.get(), &error);
  if (!bus) {
    if (error) lib.g_error_free(error);
    return false;
  }
  // GLib's shared bus ends the whole process when the bus goes away; losing the keyring must
  // only cost us the keyring. libsecret shares this connection, so this covers it too.
  lib.g_dbus_connection_set_exit_on_close(bus, FALSE);
  bool present = secretServiceRunning(lib, bus, deadline.get()) || secretServiceStartable(lib, bus, deadline.get());
  lib.g_object_unref(bus);
  return present;
}

bool lookupKeyringSecret(std::chrono::milliseconds wait, const std::function<void(const char* text)>& use) {
  const SecretLibrary& lib = secretLibrary();
  Deadline deadline(lib, wait);
  GError* error = nullptr;
  gchar* text = lib.secret_password_lookup_sync(keySchema(), deadline.get(), &error, "purpose", kPurpose, nullptr);
  if (error) throw keyringError(lib, error);
  if (!text) return false;
  // secret_password_free wipes the text before freeing it, whatever `use` does.
  std::unique_ptr<gchar, decltype(&::secret_password_free)> wiped(text, lib.secret_password_free);
  use(text);
  return true;
}

void storeKeyringSecret(const char* text, std::chrono::milliseconds wait) {
  const SecretLibrary& lib = secretLibrary();
  Deadline deadline(lib, wait);
  GError* error = nullptr;
  lib.secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "Coffrely: key of saved PDF passwords", text,
                                 deadline.get(), &error, "purpose", kPurpose, nullptr);
  if (error) throw keyringError(lib, error);
}

}  // namespace coffrely::secrets
