#include "engine/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::string DataFolder::Problem(const std::filesystem::path& folder) {
    struct stat st {};
    // Followed through links: what counts is the folder the files end up in.
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? std::string()
                               : folder.string() + " cannot be checked: " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return {};  // no trust question: writing there just fails
    if (st.st_uid != ::geteuid()) return folder.string() + " is owned by another user";
    if (st.st_mode & S_IWOTH) return folder.string() + " can be written by other users";
    return {};
}

}  // namespace engine
