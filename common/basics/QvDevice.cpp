// The one process-wide device record.
#include "basics/QvDevice.h"

QvDevice QvObject::m_Device;
