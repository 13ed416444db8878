// The resource numbers of family D for the older lineage's library.
#include "resource.h"
#include "ThisLineageDefinition.h"
