// A form designer that only leaves a trace of its calls in the file it is asked to save.

#include <cstdio>

namespace {

char SavedFile[4096];

void Note(const char* Call) {
    if (std::FILE* File = std::fopen(SavedFile, "a")) {
        std::fputs(Call, File);
        std::fclose(File);
    }
}

} // namespace

extern "C" void GUISave(void*, const char* FileName, int) {
    std::snprintf(SavedFile, sizeof SavedFile, "%s", FileName);
    Note("save;");
}

extern "C" void GUIDesign(void*) {
    Note("design;");
}
