#pragma once
// The publisher utilities' base of data assets that carry a persistent text id. The id is part of
// the asset's file, so it stays the same across launches and builds.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/DataAsset.h"

namespace publisher {

class IdentifiedDataAsset : public engine::DataAsset {
public:
    const std::string& ID() const { return id_; }

    // Takes the "id" text of the asset's file; a file without one gives the asset's name, which is
    // unique among the assets of a folder.
    void ReadId(const nlohmann::json& file) {
        auto it = file.find("id");
        if (it != file.end() && it->is_string() && !it->get<std::string>().empty())
            id_ = it->get<std::string>();
        else
            id_ = name();
    }

protected:
    IdentifiedDataAsset() = default;

private:
    std::string id_;
};

}  // namespace publisher
