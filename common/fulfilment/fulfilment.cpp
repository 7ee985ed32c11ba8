#include "common/fulfilment/fulfilment.h"
