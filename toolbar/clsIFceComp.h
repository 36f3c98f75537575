#pragma once
// The component's public class without members; hosts only refer to it by identity.

namespace tolvar {

class clsIFceComp {};

}  // namespace tolvar
