/*
 * Ties each analytics component class to its name in the registry; the strings must match those in
 * scene files.
 */
#include "analytics/analytics_components.h"

#include "analytics/adobe_analytics.h"
#include "analytics/firebase_events.h"
#include "platform/component_registry.h"

namespace padvinder {

void RegisterAnalyticsComponents(engine::ComponentRegistry& registry) {
  registry.Register<FirebaseEvents>("FirebaseEvents");
  registry.Register<AdobeAnalytics>("AdobeAnalytics");
}

}  // namespace padvinder
