// The resource numbers of family C for the older lineage's library.
#include "resource.h"
#include "ThisLineageDefinition.h"
