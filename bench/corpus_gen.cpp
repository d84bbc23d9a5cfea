// zendrik-corpus KIND FOLDER: writes one of the benchmark corpora, the same bytes every time.
//   a  100,000 files of 0 to 64 KiB in 1,000 folders, many equal sizes, about 15% duplicates
//   b  3,000 distinct files of exactly 8 KiB plus 30 duplicate pairs
//   c  24 files of 40 MiB: 6 identical pairs and 6 pairs that differ only in the last byte
//   d  1,000,000 files of 0 to 2 KiB in 10,000 folders, about 10% duplicates
//   e  2,000 groups of 4 identical files of 64 KiB to 64 MiB, most of them small (about 4 GB),
//      each copy of a group in another of 4 folders: the tree the space-freeing bench shares

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Random {
    uint64_t state;
    uint64_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    uint64_t Below(uint64_t n) { return Next() % n; }
};

// The bytes of a file follow from its seed alone, so a duplicate is written from the same seed.
void Fill(std::vector<char>& bytes, uint64_t seed)
{
    Random r{seed * 0x9E3779B97F4A7C15ull + 1};
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        const uint64_t v = r.Next();
        std::memcpy(&bytes[i], &v, 8);
    }
    for (; i < bytes.size(); ++i)
        bytes[i] = char(r.Next());
}

void WriteFile(const std::string& path, const std::vector<char>& bytes)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) {
        std::perror(path.c_str());
        std::exit(1);
    }
    close(fd);
}

void MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

struct Plan {
    size_t size;
    uint64_t seed;
    size_t flipLast = 0;  // 1: the last byte differs from the seed's
};

// Many small files in folders; `duplicates` of them repeat an earlier file.
void Spread(const std::string& root, size_t files, size_t folders, size_t maxSize, size_t distinctSizes,
            double duplicates)
{
    Random r{20261215};
    std::vector<size_t> sizes(distinctSizes);
    for (auto& s : sizes)
        s = r.Below(maxSize + 1);
    std::vector<Plan> plans(files);
    for (size_t i = 0; i < files; ++i) {
        if (i > 0 && double(r.Below(1000000)) < duplicates * 1e6)
            plans[i] = plans[r.Below(i)];
        else
            plans[i] = {sizes[r.Below(distinctSizes)], i + 1};
    }
    for (size_t f = 0; f < folders; ++f)
        MakeFolder(root + "/d" + std::to_string(f));
    std::vector<char> bytes;
    char name[64];
    for (size_t i = 0; i < files; ++i) {
        bytes.resize(plans[i].size);
        Fill(bytes, plans[i].seed);
        std::snprintf(name, sizeof name, "/d%zu/f%07zu.bin", i % folders, i);
        WriteFile(root + name, bytes);
    }
}

void Write(const std::string& root, const std::vector<Plan>& plans)
{
    std::vector<char> bytes;
    for (size_t i = 0; i < plans.size(); ++i) {
        bytes.resize(plans[i].size);
        Fill(bytes, plans[i].seed);
        if (plans[i].flipLast && !bytes.empty())
            bytes.back() ^= 1;
        WriteFile(root + "/f" + std::to_string(i) + ".bin", bytes);
    }
}

// Each group's size: most near the smallest, a few up to the largest, none quite alike.
void Groups(const std::string& root, size_t groups, size_t copies, size_t smallest, size_t largest)
{
    Random r{20270104};
    for (size_t c = 0; c < copies; ++c)
        MakeFolder(root + "/c" + std::to_string(c));
    std::vector<char> bytes;
    char name[64];
    for (size_t g = 0; g < groups; ++g) {
        const double u = (double(g) + 0.5) / double(groups);
        const double size = double(smallest) * std::pow(double(largest - smallest) / double(smallest), std::pow(u, 26));
        bytes.resize(size_t(size) + r.Below(smallest));
        Fill(bytes, 7000 + g);
        for (size_t c = 0; c < copies; ++c) {
            std::snprintf(name, sizeof name, "/c%zu/g%05zu.bin", c, g);
            WriteFile(root + name, bytes);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || std::strlen(argv[1]) != 1 || !std::strchr("abcde", argv[1][0])) {
        std::fprintf(stderr, "usage: zendrik-corpus a|b|c|d|e FOLDER\n");
        return 2;
    }
    const std::string root = argv[2];
    MakeFolder(root);
    switch (argv[1][0]) {
    case 'a':
        Spread(root, 100000, 1000, 64 << 10, 6000, 0.15);
        break;
    case 'b': {
        std::vector<Plan> plans;
        for (uint64_t i = 0; i < 3000; ++i)
            plans.push_back({8192, 1000 + i});
        for (uint64_t i = 0; i < 30; ++i)
            plans.push_back({8192, 1000 + i * 97});
        Write(root, plans);
        break;
    }
    case 'c': {
        std::vector<Plan> plans;
        for (uint64_t pair = 0; pair < 12; ++pair) {
            plans.push_back({40 << 20, 500 + pair});
            plans.push_back({40 << 20, 500 + pair, pair >= 6 ? size_t(1) : size_t(0)});
        }
        Write(root, plans);
        break;
    }
    case 'd':
        Spread(root, 1000000, 10000, 2048, 2049, 0.10);
        break;
    case 'e':
        Groups(root, 2000, 4, 64 << 10, 64 << 20);
        break;
    }
    return 0;
}
