#pragma once
// The publisher's signature of an update package: an Ed25519ph signature (the
// package is hashed with SHA-512 as it is read, so neither signing nor checking
// holds the package in memory), kept beside it as the package's name + ".sig"
// (64 raw bytes). Keys are ordinary Ed25519 keys and travel as hexadecimal text.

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

// True only when the signature file is a regular file of exactly 64 bytes (its
// size is checked before it is read) and a valid signature of the whole package
// by the key (hexadecimal text; a malformed key fails every package). A package
// or signature that cannot be read, a folder or a pipe in its place, fails too.
bool verifyPackageSignature(const std::filesystem::path& package, const std::filesystem::path& signature,
                            const std::string& publicKeyHex);

// For releases and tests: writes a new key pair into a folder (the secret key
// readable by its owner only) and signs a package with a secret key file.
// Both throw std::runtime_error with a message for the user.
void generateKeyPair(const std::filesystem::path& folder);
void signPackage(const std::filesystem::path& package, const std::filesystem::path& secretKeyFile);

}  // namespace zendrik::update
