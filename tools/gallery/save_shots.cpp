/*
 * Stages two failures of the save, a write against a lock and unreadable contents. Both shots take
 * the logged errors at the end, since an error left there would fail the picture.
 */
#include "base/sqlite.h"
#include "gallery.h"

namespace vesk::gallery {
namespace {

const Shots kSave{
    {"save.write_failed",
     [](Stage& stage) {
       stage.setStep(WizardStep::Finished);
       stage.navigator().openCity();
       stage.advance(3);
       {
         // Another program writes to the save meanwhile.
         sql::Database other(stage.playerData().dbPath());
         // Held while addItem runs and released at the end of the block, before time goes on.
         const sql::Transaction lock(other);
         stage.playerData().addItem("gas", 1);
       }
       stage.advance(0.5);
       stage.log.takeErrors();
     }},
    {"save.unreadable",
     [](Stage& stage) {
       stage.save.execute("UPDATE player SET value = '{\"hero\":'");
       stage.reenter();
       stage.advance(0.5);
       stage.log.takeErrors();
     }},
};

}  // namespace
}  // namespace vesk::gallery
