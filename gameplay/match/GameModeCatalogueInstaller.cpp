/*
 * Registers the mode catalogue as a singleton and its save controller as an entry point. The
 * factory hands GameModeModel both the remote and the default text and leaves the choice between
 * them to its constructor.
 */
#include "gameplay/match/GameModeCatalogueInstaller.h"

#include "core/Data.h"
#include "core/config/CurrencyConfigList.h"
#include "core/config/ScenesConfig.h"
#include "gameplay/match/GameModeModel.h"
#include "gameplay/match/GameModesSaveController.h"
#include "platform/IRemoteConfig.h"
#include "services/remoteconfig/FirebaseConstants.h"

namespace gameplay::match {

void GameModeCatalogueInstaller::InstallGlobal(engine::di::ContainerBuilder& builder) {
    using services::remoteconfig::FirebaseConstants;
    builder.Register<GameModeModel>(engine::di::Lifetime::Singleton, [](engine::di::Resolver& r) {
        const FirebaseConstants::Key* key = FirebaseConstants::Find(FirebaseConstants::kMenuGameModesSelector);
        const std::string_view defaultText = key ? key->defaultText : std::string_view("{}");
        std::shared_ptr<platform::IRemoteConfig> remote = r.TryResolve<platform::IRemoteConfig>();
        // Without a remote config the default text fills both roles; if the key is unknown as
        // well, that text is "{}" and the catalogue comes out empty.
        const std::string remoteText =
            remote ? remote->GetString(FirebaseConstants::kMenuGameModesSelector) : std::string(defaultText);
        std::shared_ptr<core::Data> data = r.TryResolve<core::Data>();
        // A raw, possibly null data pointer is enough here, since the constructor reads the saved
        // unlocks and does not keep it.
        return std::make_shared<GameModeModel>(r.Resolve<core::config::ScenesConfig>(),
                                               r.Resolve<core::config::CurrencyConfigList>(), remoteText, defaultText,
                                               data.get());
    });
    builder.RegisterEntryPoint<GameModesSaveController, GameModeModel, core::Data>();
}

}  // namespace gameplay::match
