#pragma once
// The desktop keyring (Secret Service) as the sealer uses it: one secret, the key of saved PDF
// passwords, kept as text. libsecret and the GLib stack under it are loaded the first time the
// keyring is wanted, so every other start of the program goes without them.
#include <chrono>
#include <functional>

namespace coffrely::secrets {

// True when the environment names a session bus; without one there is simply no keyring.
bool sessionBusKnown();

// True when a session bus answers and a keyring runs on it or can be started by it. False also
// when the keyring library cannot be loaded on this machine.
bool keyringPresent();

// Hands the stored key text to `use` and wipes it afterwards; false when the keyring holds none.
// Throws Error when the keyring fails or does not answer within `wait`.
bool lookupKeyringSecret(std::chrono::milliseconds wait, const std::function<void(const char* text)>& use);

// Stores the key text, replacing any earlier one; throws Error like the lookup.
void storeKeyringSecret(const char* text, std::chrono::milliseconds wait);

}  // namespace coffrely::secrets
