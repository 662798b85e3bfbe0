/*
 * Hashes a folder by collecting its regular files, sorting them and feeding each relative path and
 * then the file's bytes to one running hash.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/Fnv1aHash.h"

std::uint64_t ContentHash::Of(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    std::error_code failed;
    for (auto it = std::filesystem::recursive_directory_iterator(root, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
        std::error_code unreadable;
        if (it->is_regular_file(unreadable)) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order, so unsorted files could give the same folder
    // different hashes.
    std::sort(files.begin(), files.end());
    Fnv1aHash hash;
    std::vector<char> buffer(1 << 16);
    for (const std::filesystem::path& file : files) {
        hash.Text(std::filesystem::relative(file, root).generic_string());
        std::ifstream in(file, std::ios::binary);
        // The last, short read fails but still leaves bytes to hash: 70000 bytes come as 65536 and
        // then 4464.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) ||
               in.gcount() > 0) {
            hash.Bytes(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
    }
    return hash.Result();
}
