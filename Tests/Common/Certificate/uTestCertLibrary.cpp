// A certificate library that knows the key of one minute, 10:00 on 14 May 2024. It fills the whole buffer, and
// does so also when it refuses.

#include <cstring>

extern "C" int getCertinfo(const char* Key, char* Password) {
    std::memset(Password, 'p', 32);
    return std::strcmp(Key, "313516252111") == 0 ? 0 : 1;
}
