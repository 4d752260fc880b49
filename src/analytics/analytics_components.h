#pragma once

namespace engine {
class ComponentRegistry;
}

namespace padvinder {

// Registers the analytics components that scene files may name: "FirebaseEvents", "AdobeAnalytics".
void RegisterAnalyticsComponents(engine::ComponentRegistry& registry);

}  // namespace padvinder
