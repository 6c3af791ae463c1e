/*
 * Holds the device type and name in two process-wide variables that the setters overwrite; until
 * they are called, the type is Null and the name empty.
 */
#include "platform/render/SystemInfo.h"

namespace tb {
namespace {

GraphicsDeviceType gDeviceType = GraphicsDeviceType::Null;
std::string gDeviceName;

}  // namespace

GraphicsDeviceType SystemInfo::graphicsDeviceType() { return gDeviceType; }
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType type) { gDeviceType = type; }
const std::string& SystemInfo::graphicsDeviceName() { return gDeviceName; }
void SystemInfo::SetGraphicsDeviceName(std::string name) { gDeviceName = std::move(name); }

}  // namespace tb
