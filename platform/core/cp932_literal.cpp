#include "platform/core/cp932_literal.h"

#include <mutex>
#include <unordered_map>

#include "platform/core/cp932.h"

namespace plat {

const std::string& sj(const char8_t* utf8) {
    // Keyed by content, not by pointer, so a caller's temporary buffer can never alias a cached entry.
    // unordered_map never moves its elements, so handed-out references stay valid.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> cache;
    std::string key(reinterpret_cast<const char*>(utf8));
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::string bytes = fromQString(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        it = cache.emplace(std::move(key), std::move(bytes)).first;
    }
    return it->second;
}

}  // namespace plat
