// Plays the patch program as far as VERIZ can see it:
//   -!S-       writes the definition file "switches.xml" into the working folder
//   -!S        writes the switch list "swtchlst.txt", a version on its first line
//   -h         prints its help screen and waits for a key on standard input
//   no option  starts "the game" (it only records that it was asked to)
//
// Environment, for tests and demonstrations:
//   STANDIN_LOG          appends one line per start: "start", working folder,
//                        LANG, LANGUAGE and the arguments, separated by tabs;
//                        after the help screen a line "key" and the key read
//                        (its code, or EOF)
//   STANDIN_DEFINITIONS  the definition file to write (default: the fixture
//                        the program was built with)
//   STANDIN_VERSION      first line of the switch list (default "2.6 r1234")
//   STANDIN_HELP         first line of the help screen
//   STANDIN_OUTPUT       "none": writes nothing; "short": writes 29 bytes
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string env(const char* name, const char* fallback = "")
{
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

void logLine(const std::string& line)
{
    const std::string path = env("STANDIN_LOG");
    if (path.empty())
        return;
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fprintf(f, "%s\n", line.c_str());
        std::fclose(f);
    }
}

std::string workingFolder()
{
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "?";
}

std::string readFile(const std::string& path)
{
    std::string content;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[8192];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            content.append(buffer, n);
        std::fclose(f);
    }
    return content;
}

// What the output setting makes of a complete output.
bool shapeOutput(std::string& content)
{
    const std::string mode = env("STANDIN_OUTPUT");
    if (mode == "none")
        return false;
    if (mode == "short")
        content = std::string(29, 'x');
    return true;
}

void writeFile(const char* name, std::string content)
{
    if (!shapeOutput(content))
        return;
    if (FILE* f = std::fopen(name, "wb")) {
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
}

void writeDefinitions()
{
    writeFile("switches.xml", readFile(env("STANDIN_DEFINITIONS", STANDIN_DEFINITIONS_FILE)));
}

// A switch list long enough to pass for the real one (well over 2048 bytes).
void writeSwitchList()
{
    std::string list = env("STANDIN_VERSION", "2.6 r1234") + "\r\n";
    static const char* const names[] = {"aiboost", "autorenew", "bribe", "buildoncoasts", "curves", "diskmenu",
        "enhancegui", "gamespeed", "loadallgraphics", "morenews", "mountains", "showspeed"};
    for (int round = 0; round < 8; ++round)
        for (const char* name : names)
            list += std::string(name) + std::string(24 - std::strlen(name), ' ') + (round % 2 ? "on" : "off") + "\r\n";
    writeFile("swtchlst.txt", list);
}

void helpScreen()
{
    std::string help = env("STANDIN_HELP", "ZRVPatch 2.5 beta 3 (with more text)") + "\r\n"
        + "Usage: zrvpatch [options] [CFG-file]\r\n" + "  -h     this help screen\r\n"
        + "  -!S    write the switch list\r\n" + "  -!S-   write switches.xml\r\n" + "Press any key to continue...";
    if (shapeOutput(help)) {
        std::fwrite(help.data(), 1, help.size(), stdout);
        std::fflush(stdout);
    }
    const int key = std::getchar();
    logLine("key\t" + (key == EOF ? std::string("EOF") : std::to_string(key)));
}

} // namespace

int main(int argc, char** argv)
{
    std::string line = "start\t" + workingFolder() + '\t' + env("LANG") + '\t' + env("LANGUAGE") + '\t';
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    logLine(line);

    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "-!S-")
        writeDefinitions();
    else if (option == "-!S")
        writeSwitchList();
    else if (option == "-h")
        helpScreen();
    return 0;
}
