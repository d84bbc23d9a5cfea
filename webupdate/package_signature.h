#pragma once
// The publisher's signature of an update package: an Ed25519 detached signature
// over the whole package file, kept beside it as the package's name + ".sig"
// (64 raw bytes). Keys travel as hexadecimal text.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace zendrik::update {

inline constexpr const char* SignatureSuffix = ".sig";
inline constexpr const char* PublicKeyFileName = "zendrik-update.pub";
inline constexpr const char* SecretKeyFileName = "zendrik-update.key";

// The built-in publisher key, used when the product setting holds none.
const std::string& DefaultPublisherKey();

std::filesystem::path signatureFileOf(const std::filesystem::path& package);

// True only when the signature file exists and is a valid signature of the whole
// package by the key (hexadecimal text; a malformed key fails every package).
bool verifyPackageSignature(const std::filesystem::path& package, const std::filesystem::path& signature,
                            const std::string& publicKeyHex);

// For releases and tests: writes a new key pair into a folder (the secret key
// readable by its owner only) and signs a package with a secret key file.
// Both throw std::runtime_error with a message for the user.
void generateKeyPair(const std::filesystem::path& folder);
void signPackage(const std::filesystem::path& package, const std::filesystem::path& secretKeyFile);

}  // namespace zendrik::update
