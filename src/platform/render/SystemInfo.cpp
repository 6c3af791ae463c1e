#include "platform/render/SystemInfo.h"

namespace tb {
namespace {

GraphicsDeviceType gDeviceType = GraphicsDeviceType::Null;

}  // namespace

GraphicsDeviceType SystemInfo::graphicsDeviceType() { return gDeviceType; }
void SystemInfo::SetGraphicsDeviceType(GraphicsDeviceType type) { gDeviceType = type; }

}  // namespace tb
