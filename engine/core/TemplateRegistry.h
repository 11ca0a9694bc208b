#pragma once
// Object templates registered by name; definition records refer to templates by these names.
#include <map>
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.h"

namespace engine {

class TemplateRegistry {
public:
    // Registering a name twice replaces the earlier template (content overrides use this).
    void Register(TemplatePtr tpl);
    void Register(std::string name, ObjectTemplate::Builder builder);
    TemplatePtr Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return _templates.count(name) > 0; }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, TemplatePtr> _templates;
};

}  // namespace engine
