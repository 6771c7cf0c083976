/*
 * Finds the locale folders under the resources root, selects one of them and serves its JSON
 * string tables. All state sits in one LocState: the folder scan, the selection and the tables are
 * filled on first use and kept. Calls that need a selection go through EnsureInitialized, which
 * tries the system language, then the fallback code, then the first locale by code. Changing the
 * locale drops the loaded tables and then runs the change handlers; changing the root drops the
 * scan, the selection and the tables, so the next such call selects afresh.
 */
#include "engine/Localization.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Format.h"


namespace engine {
namespace fs = std::filesystem;

namespace {

// The id stays valid while other entries come and go, which an index into the vector would not.
struct HandlerEntry {
    int id;
    std::function<void(const Locale&)> handler;
};

struct LocState {
    std::optional<fs::path> root;
    // Unset means not scanned yet; an empty list means the scan found nothing and is not repeated.
    std::optional<std::vector<Locale>> locales;
    // Shared with the operations handed out. A new root gets a new object, so operations made
    // earlier keep reporting their own state.
    std::shared_ptr<LocalizationInitOperation::State> init = std::make_shared<LocalizationInitOperation::State>();
    std::string fallbackCode = "en";
    std::optional<Locale> selected;
    // A null pointer is a table that failed to load.
    std::map<std::string, std::shared_ptr<const StringTable>, std::less<>> tables;  // of the selected locale
    std::set<std::string, std::less<>> warned;
    std::vector<HandlerEntry> handlers;
    int nextHandlerId = 1;
};

LocState& State() {
    static LocState state;
    return state;
}

// Works byte by byte. The cast to unsigned char is needed because tolower is undefined for
// negative values, which plain char can give for non-ASCII bytes.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The key, not the text, decides what counts as a repeat.
void WarnOnce(const std::string& key, std::string_view text) {
    if (State().warned.insert(key).second) Debug::LogWarning(text);
}

Locale MakeLocale(const std::string& code) {
    const SystemLanguage language = SystemLanguageFromCode(code);
    if (language == SystemLanguage::Unknown) return {code, code};
    return {code, SystemLanguageName(language) + " (" + code + ")"};
}

// The reference points into the state, so it must not be kept across SetResourcesRoot or
// ResetForTests.
const std::vector<Locale>& Locales() {
    auto& s = State();
    if (s.locales) return *s.locales;
    std::vector<Locale> found;
    const fs::path dir = LocalizationSettings::ResourcesRoot() / "strings";
    std::error_code ec;
    // Errors go to ec and end the loop, so a folder that does not exist gives an empty list and
    // not an exception.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) found.push_back(MakeLocale(it->path().filename().string()));
    if (found.empty()) WarnOnce("no-locales", Format("Localization: no locales under {0}", dir.string()));
    // Directory order is unspecified. Sorting makes "the first locale", used by initialisation and
    // by the language match, the same on every machine.
    std::sort(found.begin(), found.end(), [](const Locale& a, const Locale& b) { return a.code < b.code; });
    s.locales = std::move(found);
    return *s.locales;
}

// Ignores case but returns the folder's own spelling, which LoadTable needs to build the path on a
// case-sensitive disk.
std::optional<Locale> FindCode(std::string_view code) {
    const std::string want = Lower(code);
    for (const auto& l : Locales())
        if (Lower(l.code) == want) return l;
    return std::nullopt;
}

void EnsureInitialized() {
    auto& s = State();
    if (s.init->done) return;
    s.selected = LocalizationSettings::SystemLocaleSelector(Application::systemLanguage());
    if (!s.selected) s.selected = FindCode(s.fallbackCode);
    if (!s.selected && !Locales().empty()) s.selected = Locales().front();
    if (s.selected) Debug::Log(Format("Localization: locale {0}", s.selected->code));
    // Set before the handlers run: one that asks for a table comes back into this function and
    // must return at the first check.
    s.init->done = true;
    // Handlers may add handlers: take the list first.
    auto pending = std::move(s.init->completed);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.init->completed.clear();
    for (auto& h : pending)
        if (h) h();
}

std::shared_ptr<const StringTable> LoadTable(const Locale& locale, std::string_view name) {
    const fs::path file = LocalizationSettings::ResourcesRoot() / "strings" / locale.code / (std::string(name) + ".json");
    const std::string where = locale.code + "/" + std::string(name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        WarnOnce("table:" + where, Format("Localization: no string table {0}", where));
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, checked next.
    nlohmann::json json = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        WarnOnce("table:" + where, Format("Localization: string table {0} is not a JSON object", where));
        return nullptr;
    }
    std::map<std::string, std::string, std::less<>> entries;
    int skipped = 0;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.value().is_string()) entries.emplace(it.key(), it.value().get<std::string>());
        else ++skipped;
    }
    if (skipped > 0)
        WarnOnce("values:" + where, Format("Localization: {0} entries of {1} are not text; skipped", skipped, where));
    return std::make_shared<const StringTable>(std::string(name), locale.code, std::move(entries));
}
}  // namespace

std::optional<std::string> StringTable::GetEntry(std::string_view key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

void LocalizationInitOperation::OnCompleted(std::function<void()> handler) {
    if (!handler) return;
    if (state_->done) handler();
    else state_->completed.push_back(std::move(handler));
}

// The fallback code, the change handlers and their ids survive; operations that were already done
// stay done.
void LocalizationSettings::SetResourcesRoot(const fs::path& root) {
    auto& s = State();
    s.root = root;
    s.locales.reset();
    s.selected.reset();
    s.tables.clear();
    s.warned.clear();
    s.init = std::make_shared<LocalizationInitOperation::State>();
}

fs::path LocalizationSettings::ResourcesRoot() {
    auto& s = State();
    if (s.root) return *s.root;
    return Resources::Root();  // one place decides where the resources folder is
}

std::vector<Locale> LocalizationSettings::AvailableLocales() { return Locales(); }

std::optional<Locale> LocalizationSettings::SystemLocaleSelector(std::string_view code) {
    // "zh_TW.UTF-8" -> "zh-tw"
    std::string norm = Lower(code.substr(0, std::min(code.find('.'), code.find('@'))));
    // FindCode compares without case, so "pt_BR" becomes "pt-br" and matches a folder "pt-BR". A
    // folder spelt "pt_BR" is not an exact match here, but the language loop below can still find
    // it.
    std::replace(norm.begin(), norm.end(), '_', '-');
    // Input such as ".UTF-8" has nothing before the dot and ends here.
    if (norm.empty()) return std::nullopt;
    if (auto exact = FindCode(norm)) return exact;

    const std::string language = norm.substr(0, norm.find('-'));
    if (language == "zh") {
        std::vector<std::string_view> order;
        switch (SystemLanguageFromCode(norm)) {
            case SystemLanguage::ChineseTraditional: order = {"zh-Hant", "zh-TW", "zh-HK", "zh-Hant-TW", "zh"}; break;
            case SystemLanguage::ChineseSimplified: order = {"zh-Hans", "zh-CN", "zh-SG", "zh-Hans-CN", "zh"}; break;
            default: order = {"zh", "zh-Hans", "zh-CN", "zh-Hant", "zh-TW"}; break;
        }
        for (auto c : order)
            if (auto l = FindCode(c)) return l;
        // Chinese stops here and does not take just any "zh" folder: if Simplified is asked for
        // and only "zh-Hant" exists, the caller goes on to the fallback code.
        return std::nullopt;
    }
    if (auto bare = FindCode(language)) return bare;
    // Locales are sorted, so "pt" with folders "pt-BR" and "pt-PT" gives "pt-BR".
    for (const auto& l : Locales()) {
        std::string other = Lower(l.code);
        std::replace(other.begin(), other.end(), '_', '-');
        if (other.substr(0, other.find('-')) == language) return l;
    }
    return std::nullopt;
}

std::optional<Locale> LocalizationSettings::SystemLocaleSelector(SystemLanguage language) {
    if (language == SystemLanguage::Unknown) return std::nullopt;
    return SystemLocaleSelector(SystemLanguageCode(language));
}

// Read during initialisation, so a call made after it has no effect on the current selection.
void LocalizationSettings::SetFallbackLocaleCode(std::string code) { State().fallbackCode = std::move(code); }

LocalizationInitOperation LocalizationSettings::InitializationOperation() {
    auto op = State().init;  // kept alive even if a completion handler resets the settings
    EnsureInitialized();
    return LocalizationInitOperation(op);
}

std::optional<Locale> LocalizationSettings::SelectedLocale() {
    EnsureInitialized();
    return State().selected;
}

bool LocalizationSettings::SetSelectedLocale(std::string_view code) {
    // Initialising first keeps a later first use from replacing the locale chosen here.
    EnsureInitialized();
    auto& s = State();
    auto locale = FindCode(code);
    if (!locale) {
        Debug::LogWarning(Format("Localization: locale \"{0}\" is not available", code));
        return false;
    }
    if (s.selected == locale) return true;
    s.selected = locale;
    // Callers that still hold a table of the old locale keep it alive through their shared
    // pointer.
    s.tables.clear();
    // Handlers may add or remove entries while they run, so the ids are listed first: a removed
    // handler is skipped, and one added meanwhile waits for the next change.
    std::vector<int> ids;
    for (const auto& h : s.handlers) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(s.handlers.begin(), s.handlers.end(), [id](const HandlerEntry& e) { return e.id == id; });
        if (it == s.handlers.end()) continue;
        auto handler = it->handler;  // may remove itself
        if (handler) handler(*locale);
    }
    return true;
}

// The handler is not called for the locale already selected.
int LocalizationSettings::AddSelectedLocaleChangedHandler(std::function<void(const Locale&)> handler) {
    auto& s = State();
    const int id = s.nextHandlerId++;
    s.handlers.push_back({id, std::move(handler)});
    return id;
}

void LocalizationSettings::RemoveSelectedLocaleChangedHandler(int id) {
    std::erase_if(State().handlers, [id](const HandlerEntry& e) { return e.id == id; });
}

std::shared_ptr<const StringTable> LocalizationSettings::GetTable(std::string_view name) {
    EnsureInitialized();
    auto& s = State();
    // Returns before the cache is touched, so no null entry is stored under a name while there is
    // no locale.
    if (!s.selected) {
        WarnOnce("no-selection", "Localization: no locale selected; no string tables");
        return nullptr;
    }
    if (auto it = s.tables.find(name); it != s.tables.end()) return it->second;
    // A missing table is remembered too, so it is looked for on disk only once.
    auto table = LoadTable(*s.selected, name);
    s.tables.emplace(std::string(name), table);
    return table;
}

std::optional<std::string> LocalizationSettings::GetLocalizedString(std::string_view table, std::string_view key) {
    auto t = GetTable(table);
    if (!t) return std::nullopt;
    auto value = t->GetEntry(key);
    if (!value) {
        const std::string where = t->localeCode() + "/" + t->name();
        // The key holds the locale and the table, so the same missing text is reported again for
        // another language.
        WarnOnce("key:" + where + ":" + std::string(key),
                 Format("Localization: no entry \"{0}\" in string table {1}", key, where));
    }
    return value;
}

void LocalizationSettings::ResetForTests() { State() = LocState(); }

}  // namespace engine
