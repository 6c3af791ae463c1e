/*
 * Hands the text to the platform's MD5 and returns its digest unchanged.
 */
#include "game/net/MD5Tool.h"

#include "platform/net/Md5.h"

namespace tb::game {

std::string MD5Tool::md5(std::string_view strToEncrypt) { return Md5::HexDigest(strToEncrypt); }

}  // namespace tb::game
