#include "package_signature.h"

#include "text_util.h"

#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

void initSodium()
{
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::optional<std::vector<unsigned char>> readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

template <size_t N>
std::optional<std::array<unsigned char, N>> fromHex(const std::string& text)
{
    std::array<unsigned char, N> bytes{};
    size_t length = 0;
    const char* end = nullptr;
    if (sodium_hex2bin(bytes.data(), bytes.size(), text.data(), text.size(), " \t\r\n", &length, &end) != 0 ||
        length != N || end != text.data() + text.size())
        return std::nullopt;
    return bytes;
}

std::string toHex(const unsigned char* data, size_t size)
{
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

void writeFile(const fs::path& file, const void* data, size_t size, fs::perms perms)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) {
        std::error_code ec;
        fs::permissions(file, perms, ec);
        out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        out.close();
    }
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

const std::string& DefaultPublisherKey()
{
    // The public half of the product's release key. The secret half never enters
    // the sources: it stays with whoever signs the releases.
    static const std::string key = "473055a15a4f8ffcde7ed7cf9c5d2d978f3c9ea29ec9eb7c29376e2d2dd63901";
    return key;
}

fs::path signatureFileOf(const fs::path& package) { return withSuffix(package, SignatureSuffix); }

bool verifyPackageSignature(const fs::path& package, const fs::path& signature, const std::string& publicKeyHex)
{
    if (sodium_init() < 0) return false;
    const auto key = fromHex<crypto_sign_PUBLICKEYBYTES>(publicKeyHex);
    const auto sig = readFile(signature);
    if (!key || !sig || sig->size() != crypto_sign_BYTES) return false;
    const auto data = readFile(package);
    return data && crypto_sign_verify_detached(sig->data(), data->data(), data->size(), key->data()) == 0;
}

void generateKeyPair(const fs::path& folder)
{
    initSodium();
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
    crypto_sign_keypair(pk.data(), sk.data());
    std::string secret = toHex(sk.data(), sk.size()) + "\n";
    sodium_memzero(sk.data(), sk.size());
    const std::string pub = toHex(pk.data(), pk.size()) + "\n";
    fs::create_directories(folder);
    writeFile(folder / SecretKeyFileName, secret.data(), secret.size(), fs::perms::owner_read | fs::perms::owner_write);
    sodium_memzero(secret.data(), secret.size());
    writeFile(folder / PublicKeyFileName, pub.data(), pub.size(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

void signPackage(const fs::path& package, const fs::path& secretKeyFile)
{
    initSodium();
    const auto keyText = readFile(secretKeyFile);
    if (!keyText) throw std::runtime_error("cannot read the secret key file " + secretKeyFile.string());
    auto key = fromHex<crypto_sign_SECRETKEYBYTES>(std::string(keyText->begin(), keyText->end()));
    if (!key) throw std::runtime_error("not a secret key file: " + secretKeyFile.string());
    const auto data = readFile(package);
    if (!data) {
        sodium_memzero(key->data(), key->size());
        throw std::runtime_error("cannot read " + package.string());
    }
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    crypto_sign_detached(sig.data(), nullptr, data->data(), data->size(), key->data());
    sodium_memzero(key->data(), key->size());
    writeFile(signatureFileOf(package), sig.data(), sig.size(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace zendrik::update
