#include "webupdate/package_signature.h"

#include "webupdate/text_util.h"
#include "base/files/unique_fd.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace zendrik::update {

namespace fs = std::filesystem;

namespace {

void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot be initialised");
}

// Packages are hashed in pieces of this size, so memory does not follow their size.
constexpr size_t HashChunk = 64 * 1024;
// More than any key file holds; a larger one is not read at all.
constexpr off_t KeyFileLimit = 4096;

// Opens a regular file for reading. A folder, a device or a pipe in its place is
// refused without blocking on it.
UniqueFd openRegular(const fs::path& file, off_t& size)
{
    UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return UniqueFd();
    size = st.st_size;
    return fd;
}

// Hands the file to Use piece by piece; false when it cannot be read to its end.
template <typename Use>
bool readPieces(int fd, Use use)
{
    std::vector<unsigned char> buffer(HashChunk);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        use(buffer.data(), static_cast<size_t>(n));
    }
}

// A small file whole, when its size is at most Limit (checked before reading).
std::optional<std::string> readSmallFile(const fs::path& file, off_t limit)
{
    off_t size = 0;
    const UniqueFd fd = openRegular(file, size);
    if (!fd || size > limit)
        return std::nullopt;
    std::string data;
    // A file that grows while it is read stops growing the copy just past Limit.
    const auto keep = [&](const unsigned char* p, size_t n) {
        if (data.size() <= static_cast<size_t>(limit))
            data.append(reinterpret_cast<const char*>(p), n);
    };
    if (!readPieces(fd.Get(), keep) || data.size() > static_cast<size_t>(limit))
        return std::nullopt;
    return data;
}

// Feeds a whole package into a multi-part signature state.
bool hashPackage(const fs::path& package, crypto_sign_state& state)
{
    off_t size = 0;
    const UniqueFd fd = openRegular(package, size);
    return fd && readPieces(fd.Get(), [&](const unsigned char* p, size_t n) { crypto_sign_update(&state, p, n); });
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
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

const std::string& DefaultPublisherKey()
{
    // The public half of the product's release key. The secret half never enters
    // the sources: it stays with whoever signs the releases.
    static const std::string key = "473055a15a4f8ffcde7ed7cf9c5d2d978f3c9ea29ec9eb7c29376e2d2dd63901";
    return key;
}

fs::path signatureFileOf(const fs::path& package)
{
    return withSuffix(package, SignatureSuffix);
}

bool verifyPackageSignature(const fs::path& package, const fs::path& signature, const std::string& publicKeyHex)
{
    if (sodium_init() < 0)
        return false;
    const auto key = fromHex<crypto_sign_PUBLICKEYBYTES>(publicKeyHex);
    const auto sig = readSmallFile(signature, crypto_sign_BYTES);
    if (!key || !sig || sig->size() != crypto_sign_BYTES)
        return false;
    crypto_sign_state state;
    crypto_sign_init(&state);
    return hashPackage(package, state) &&
           crypto_sign_final_verify(&state, reinterpret_cast<const unsigned char*>(sig->data()), key->data()) == 0;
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
    auto keyText = readSmallFile(secretKeyFile, KeyFileLimit);
    if (!keyText)
        throw std::runtime_error("cannot read the secret key file " + secretKeyFile.string());
    auto key = fromHex<crypto_sign_SECRETKEYBYTES>(*keyText);
    sodium_memzero(keyText->data(), keyText->size());
    if (!key)
        throw std::runtime_error("not a secret key file: " + secretKeyFile.string());
    crypto_sign_state state;
    crypto_sign_init(&state);
    const bool read = hashPackage(package, state);
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    if (read)
        crypto_sign_final_create(&state, sig.data(), nullptr, key->data());
    sodium_memzero(key->data(), key->size());
    if (!read)
        throw std::runtime_error("cannot read " + package.string());
    writeFile(signatureFileOf(package), sig.data(), sig.size(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace zendrik::update
