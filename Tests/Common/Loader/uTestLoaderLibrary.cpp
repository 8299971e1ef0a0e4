// A business container whose loader knows no library. It remembers the last name that it was asked for.

#include <string>

namespace {
std::string Asked;
}

extern "C" void* LoadLibraryEx(const char* FileName) {
    Asked = FileName ? FileName : "";
    return nullptr;
}

extern "C" const char* LastAskedLibrary() {
    return Asked.c_str();
}
