#pragma once
#include <string>

#include "foundation/ConfigBase.h"

namespace Notifications {

// The reminder's texts, as localisation keys; the asset sets them, the defaults name the
// shipped table's reminder texts.
class PushConfig : public CoreConfigs::Configs::ConfigBase {
public:
    std::string keyTitle = "push_title";   // key of the notification title
    std::string valueTitle = "push_body";  // key of the notification body
};

}  // namespace Notifications
