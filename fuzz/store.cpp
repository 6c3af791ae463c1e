// The store's file: read whatever it holds; then a value set and saved reads back.
#include "FuzzSupport.h"
#include "platform/core/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const fs::path folder = tb::fuzz::Scratch() / "store";
    std::error_code ec;
    // Starting from an empty folder keeps anything saved for the previous input from affecting
    // this one.
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    const fs::path file = folder / "prefs.store";
    tb::fuzz::WriteFile(file, {data, size});
    {
        tb::KeyValueStore store(file);
        store.SetSyncWrites(false);
        (void)store.GetInt("level", 1);
        (void)store.GetFloat("successRatio", 0.5f);
        (void)store.GetString("username");
        store.SetInt("fuzz", static_cast<int>(size));
        store.Save();
    }
    // The first store is gone by now, so the value has to come from the file. The fallback of -1
    // cannot pass for a saved size of an ordinary input.
    tb::KeyValueStore reopened(file);
    if (reopened.GetInt("fuzz", -1) != static_cast<int>(size)) tb::fuzz::Broken("a saved value did not read back");
    return 0;
}
