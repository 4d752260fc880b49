// A grid header that reaches up into the agents.
#include "agents/agent.h"
