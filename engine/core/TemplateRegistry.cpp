/*
 * Both ways of registering end in one map keyed by the template's own name, so Names comes back
 * sorted and Find gives null for an unknown name.
 */
#include "engine/core/TemplateRegistry.h"

namespace engine {

void TemplateRegistry::Register(TemplatePtr tpl) {
    // The template must not be null, as its name is read here.
    std::string name = tpl->name();
    _templates[name] = std::move(tpl);
}

void TemplateRegistry::Register(std::string name, ObjectTemplate::Builder builder) {
    Register(std::make_shared<ObjectTemplate>(std::move(name), std::move(builder)));
}

TemplatePtr TemplateRegistry::Find(const std::string& name) const {
    auto it = _templates.find(name);
    return it == _templates.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, _] : _templates) names.push_back(name);
    return names;
}

}  // namespace engine
