// VOLSCOUT.CFG comes with the collection: any bytes at all. Reading it must
// neither crash nor break the limits the rest of the program relies on, and
// the frame page it names is opened only inside the collection.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "config/config_file.h"
#include "fuzz_support.h"
#include "output/frame_page.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = FuzzFolder();
    {
        std::ofstream out(folder + "VOLSCOUT.CFG", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SearchConfig config;
    const ConfigFile file = LoadSearchConfig(folder, config);
    FUZZ_CHECK(file.Found);
    FUZZ_CHECK(config.EXT.size() <= 10);
    // A colour is six digits or the default: never what the page could not use.
    FUZZ_CHECK(config.BGCOL.size() == 6 && config.TEXTCOL.size() == 6);
    FUZZ_CHECK(file.Problems.size() <= 51);
    for (const ConfigProblem& problem : file.Problems) FUZZ_CHECK(!problem.Message.empty());
    FUZZ_CHECK(file.Scopes.Visible || file.Scopes.Items.empty());
    // Whatever FRAME says, the page opened is the results page or a file in
    // the folder; anything else is refused with a reason.
    const std::string results = folder + "$Search.html";
    const FramePageChoice choice = ChooseFramePage(config, folder, results);
    FUZZ_CHECK(choice.Page == results || choice.Page.starts_with(folder));
    FUZZ_CHECK(choice.Refused.empty() || choice.Page == results);
    return 0;
}
