/*
 * Reads the data files of one edition into Tables, or the words alone. Readers for irregular
 * shapes come first, then one readFields per record, which ties each member to its key in the
 * JSON; the templates of fields.h call these as they walk the data. Source turns a table name into
 * paths and lays the edition's text file over the rules shared by both editions. loadTables starts
 * a task for each map, reads the other tables itself and then collects the maps. A fault found in
 * the data is thrown as a DataError that says where it stands.
 */
#include <future>
#include <map>
#include <utility>

#include "base/search_paths.h"
#include "vesk/edit/fields.h"
#include "vesk/edit/tables.h"

namespace vesk::loading {

// The data holds the number of the target and not a name, so the general reader for enums does not
// fit. Like the other specialisations here, it must be declared before the first use that would
// instantiate the general one.
template <>
struct Reader<SkillTarget> {
  static void read(const DataValue& data, SkillTarget& target) {
    if (data.whole() != 1 && data.whole() != 2) data.fail("must be 1 or 2");
    target = static_cast<SkillTarget>(data.whole());
  }
};

// The ability is an object whose only key is the kind and whose value is its strength:
// {"atkPercent": 5} gives the kind atkPercent with 5. An empty object or a second member is
// refused.
template <>
struct Reader<CommanderAbility> {
  static void read(const DataValue& data, CommanderAbility& ability) {
    const auto members = data.members();
    if (members.size() != 1) data.fail("must hold exactly one ability");
    ability = {kindAt<SkillType>(data, members[0].key()), members[0].number()};
  }
};

// One object mixes a fixed key with free ones: "num" goes to condition.num and any other key is
// taken as a place. A place can therefore never be called "num".
template <>
struct Reader<HonorCondition> {
  static void read(const DataValue& data, HonorCondition& condition) {
    for (const DataValue& member : data.members()) {
      if (member.key() == "num") {
        condition.num = member.whole();
      } else {
        loading::read(member, condition.places[member.key()]);
      }
    }
  }
};

// The tree is written as nested objects with the ids as keys: {"a": {"b": {}, "c": {}}} gives the
// branch a with the children b and c. A leaf needs an empty object, as members() refuses anything
// else.
template <>
struct Reader<std::vector<TalentBranch>> {
  static void read(const DataValue& data, std::vector<TalentBranch>& branches) {
    for (const DataValue& member : data.members()) {
      branches.push_back({member.key(), {}});
      // This is the function itself, calling down one level; an empty object ends the recursion.
      read(member, branches.back().children);
    }
  }
};

// A list of levels, the first of which also holds the fields of the whole row.
template <class Row>
requires requires(Row row) {
  row.levels;
}
struct Reader<Row> {
  static void read(const DataValue& data, Row& row) {
    for (const DataValue& element : data.elements()) {
      Fields fields(element);
      // Must run before emplace_back below, while the list is still empty. Both calls take from
      // the same Fields, so finish() accepts the row's fields in the first element, and in a later
      // element refuses those that the level does not name.
      if (row.levels.empty()) readFields(fields, row);
      readFields(fields, row.levels.emplace_back());
      // Levels are looked up by position, so the second element must say 2. A gap or a swapped
      // pair would otherwise give the wrong price or capacity without notice.
      if (row.levels.back().lv != row.topLevel()) element.fail("lv must be the level's number");
      fields.finish();
    }
    // Levels::level() clamps to the range from 1 to topLevel(), which needs at least one level.
    if (row.levels.empty()) data.fail("has no level");
  }
};

static void readFields(Fields& field, UnitType& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("pic", row.pic);
  field("star", row.star);
  field("atkMin", row.atkMin);
  field("atkMax", row.atkMax);
  field("blood", row.blood);
  field("speed", row.speed);
  field("skill", row.skill);
  field("atkAct", row.atkAct);
  field("tagNum", row.tagNum);
  field("population", row.population);
  field("consume", row.consume);
  // A number would be required through field(), so a row that may lack one has to ask with
  // optional().
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, SkillConf& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("colddown", row.colddown);
  field("atk", row.atk);
  field("tagNum", row.tagNum);
  field("target", row.target);
  field("icon", row.icon);
  field("effect", row.effect);
  field("tType", row.tType);
  field("duration", row.duration);
}

static void readFields(Fields& field, BarracksLevel& row) {
  field("lv", row.lv);
  field("desc", row.desc);
  field("conditions", row.conditions);
  field("peoplenum", row.peoplenum);
  field("needitemid", row.needitemid);
}

// Shares the first element with BarracksLevel. A key can be taken just once, so one named in both
// functions would already be gone when the level asks for it.
static void readFields(Fields& field, Barracks& row) {
  field("name", row.name);
  field("armsid", row.armsid);
  field("needarmid", row.needarmid);
  field("showItem", row.showItem);
  field("advancedId", row.advancedId);
  field("advancedUpperId", row.advancedUpperId);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, CommanderConf& row) {
  field("name", row.name);
  field("ability", row.ability);
  field("desc", row.desc);
  field("peopNum", row.peopNum);
  field("star", row.star);
  field("priceItem", row.priceItem);
  field("tmpSkillType", row.tmpSkillType);
  field("conditionItem", row.conditionItem);
  field("conditionArmy", row.conditionArmy);
  field("conditionArmyNum", row.conditionArmyNum);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, HonorConf& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("type", row.type);
  field("conduct", row.conduct);
  field("item", row.item);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, Talent& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("attr1", row.attr1);
  field("attr2", row.attr2);
  field("tType", row.tType);
  field("totalNum", row.totalNum);
  field("armsType", row.armsType);
  field("isBig", row.isBig);
  field("needNum", row.needNum);
  field("dbid", row.dbid);
}

static void readFields(Fields& field, Vec2& row) {
  field("x", row.x);
  field("y", row.y);
}

static void readFields(Fields& field, TalentAttrs& row) {
  field("pos", row.pos);
}

static void readFields(Fields& field, TalentLayout& row) {
  field("tree", row.tree);
  field("attrs", row.attrs);
}

static void readFields(Fields& field, ItemConf& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("consume", row.consume);
  field("isDrop", row.isDrop);
  field("isShowCity", row.isShowCity);
  field("isKey", row.isKey);
}

static void readFields(Fields& field, BuildingLevel& row) {
  field("lv", row.lv);
  field("desc", row.desc);
  field("conduct", row.conduct);
  field("item", row.item);
  // The data wraps the number in an object: {"num": 3} becomes 3. If the field is left out or
  // empty, mines["num"] inserts a 0 and no mines are needed; an object with other keys but no
  // "num" is refused.
  IdMap<int> mines;
  field("needMineral", mines);
  if (!mines.empty() && !mines.contains("num")) field.fail("needMineral has no num");
  row.needMineral = mines["num"];
}

static void readFields(Fields& field, Building& row) {
  field("name", row.name);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, CitySection& row) {
  field("name", row.name);
  field("consume", row.consume);
}

static void readFields(Fields& field, TechnologyConf& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("conditions", row.conditions);
  field("need", row.need);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, MineConf& row) {
  field("name", row.name);
  field("itemName", row.itemName);
  field("nature", row.nature);
  field("peopNum", row.peopNum);
  field("yield", row.yield);
  field("itemID", row.itemID);
  field("needBasic", row.needBasic);
  field.optional("sortid", row.sortid);
}

static void readFields(Fields& field, WarehouseLevel& row) {
  field("totalNum", row.totalNum);
  field("money", row.money);
  field("diamond", row.diamond);
}

// The numbers have to be written even when they are 0, as for a good without a purchase limit;
// tmpPortConditions may be left out and is then empty.
static void readFields(Fields& field, MarketGood& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("price", row.price);
  field("priceDiamond", row.priceDiamond);
  field("rose", row.rose);
  field("thepricenum", row.thepricenum);
  field("tmpPortConditions", row.tmpPortConditions);
  field("tmpNumConditions", row.tmpNumConditions);
  field.optional("sortid", row.sortid);
}

// cost, cost2 and item are read as floating-point numbers, so a share such as 0.5 is accepted,
// while Condition takes whole amounts only. A text left out stays empty, which for `confirm` means
// no button.
static void readFields(Fields& field, RandomEventConf& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("cost", row.cost);
  field("cost2", row.cost2);
  field("item", row.item);
  field("effect", row.effect);
  field("type", row.type);
  field("Condition", row.Condition);
  field.optional("sortid", row.sortid);
  field("probability", row.probability);
  field("succDesc", row.succDesc);
  field("failDesc", row.failDesc);
  field("confirm", row.confirm);
  field("cancel", row.cancel);
  field("pic", row.pic);
}

static void readFields(Fields& field, NamedPicture& row) {
  field("res", row.res);
  field("desc", row.desc);
}

static void readFields(Fields& field, PortRecord& row) {
  field("name", row.name);
  field("desc", row.desc);
  field("desc1", row.desc1);
  field("descWarn", row.descWarn);
  field("pic", row.pic);
  field("occupypic", row.occupypic);
  field("type", row.type);
  field("nooccupyevent", row.nooccupyevent);
  field("occupyevent", row.occupyevent);
  field("itemConditions", row.itemConditions);
  field("portConditions", row.portConditions);
  field("showConditions", row.showConditions);
  field("hideConditions", row.hideConditions);
  field("relevantPorts", row.relevantPorts);
}

static void readFields(Fields& field, EventRecord& row) {
  field("type", row.type);
  field("nextid", row.nextid);
  field("name", row.name);
  field("desc", row.desc);
  field("monsterid", row.monsterid);
  field("triggleitem", row.triggleitem);
  field("item", row.item);
  // It has to be taken all the same, or finish() would refuse the records that hold it.
  Id unused;  // a lost battle always leads to the defeat screen
  field("failnextid", unused);
}

static void readFields(Fields& field, MonsterRecord& row) {
  field("name", row.name);
  field("type", row.type);
  field("desc", row.desc);
  field("pic", row.pic);
  field("atkMin", row.atkMin);
  field("atkMax", row.atkMax);
  field("blood", row.blood);
  field("speed", row.speed);
  field("tagNum", row.tagNum);
  field("num", row.num);
  field("skill", row.skill);
  field("typePic", row.typePic);
}

static void readFields(Fields& field, MapRecord& row) {
  field("name", row.name);
  field("tile", row.tile);
  field("music", row.music);
  field("desc", row.desc);
  field("dialogue", row.dialogue);
  field("terrain", row.terrain);
  field("port", row.port);
  field("event", row.event);
  field("monster", row.monster);
  // A terrain that is left out passes field() without an error, so it is caught here, before the
  // rows are measured.
  if (row.terrain.empty() || row.terrain.front().empty()) field.fail("terrain is missing");
  for (const auto& cells : row.terrain) {
    if (std::ssize(cells) != row.width()) field.fail("the rows of terrain differ in length");
  }
}

// Words are texts, which field() would let pass when missing, so required() is used to stop the
// load instead. The macro makes the key in the file and the member's name the same, so a new entry
// in word_keys.inc also needs its text in both editions.
static void readFields(Fields& field, Words& words) {
#define WORD(key) field.required(#key, words.key);
#include "vesk/edit/word_keys.inc"
#undef WORD
}

// Goes through the names of ArmsClass and not through the data, so a class without an icon stops
// the load. The lookup cannot come back empty, since each name is from the list that it searches.
static void readFields(Fields& field, std::map<ArmsClass, std::string>& icons) {
  for (const std::string_view name : namesOf(ArmsClass{})) {
    field.required(name, icons[*kindNamed<ArmsClass>(name)]);
  }
}

namespace {

// The data files of one edition.
class Source {
 public:
  // Keeps a reference to `paths`, which must outlive this object.
  Source(const SearchPaths& paths, Edition edition) : paths_(paths), edition_(edition) {}

  template <class Row>
  void table(const std::string& name, Table<Row>& table) const {
    // The name is passed on because the key of a root is its file path. The temporary DataFile
    // lives until the end of the statement, so the views are valid while the rows are built from
    // them.
    table = readTable<Row>(withTexts(name).root(), name);
  }
  void rules(const std::string& name, auto& value) const {
    read(DataFile(paths_, rulesFile(name)).root(), value);
  }
  void texts(const std::string& name, auto& value) const {
    read(DataFile(paths_, textFile(name)).root(), value);
  }
  // For "arms" in English this lays data/text/en/arms.json over data/rules/arms.json. Both files
  // must exist.
  DataFile withTexts(const std::string& name) const {
    return {paths_, rulesFile(name), textFile(name)};
  }

 private:
  static std::string rulesFile(const std::string& name) { return "data/rules/" + name + ".json"; }
  std::string textFile(const std::string& name) const {
    return (edition_ == Edition::Chinese ? "data/text/zh/" : "data/text/en/") + name + ".json";
  }

  const SearchPaths& paths_;
  Edition edition_;
};

}  // namespace
}  // namespace vesk::loading

namespace vesk {

Tables loadTables(const SearchPaths& paths, Edition edition) {
  // The tasks below hold a reference to `source`, so it is declared before `maps`. If a table
  // throws, the futures are destroyed first, and those from std::async wait for their tasks to
  // end.
  const loading::Source source(paths, edition);

  // The maps are most of the data, so they are read side by side while the rest is.
  std::map<int, std::future<MapRecord>> maps;
  for (int number = 1; number <= kLastMap; ++number) {
    const std::string name = "map" + std::to_string(number);
    // `name` and `number` are copied because they are gone after each turn of the loop. Several
    // tasks may use the search paths at once, so looking up and reading files must not change
    // shared state.
    maps[number] = std::async([&source, name, number] {
      // The number comes from the file's name and is set before the fields are read, as readFields
      // does not fill it.
      MapRecord map{.MapId = number};
      loading::read(source.withTexts(name).root(), map);
      return map;
    });
  }

  Tables tables{.edition = edition};
  source.table("arms", tables.arms);
  source.table("army", tables.army);
  source.table("basicConf", tables.basicConf);
  source.table("cityConf", tables.cityConf);
  source.table("commanderConf", tables.commanderConf);
  source.table("honorConf", tables.honorConf);
  source.table("itemConf", tables.itemConf);
  source.table("make", tables.make);
  source.table("mineralConf", tables.mineralConf);
  source.table("shopConf", tables.shopConf);
  source.table("skill", tables.skill);
  source.table("randomeventsConf", tables.randomeventsConf);
  source.table("nebulamiracle", tables.nebulamiracle);
  // These have no text file: their content is the same in both editions.
  source.rules("talenttreesConf", tables.talenttreesConf);
  source.rules("MiningConf", tables.MiningConf);
  source.rules("pic", tables.pic);
  source.rules("icons", tables.icons);
  source.rules("icons2", tables.icons2);
  source.texts("words", tables.words);
  tables.words.edition = edition;
  // get() waits for the map, or runs its task now if it was deferred, and rethrows the error that
  // stopped it. It may be called only once for each future.
  for (auto& [number, map] : maps) tables.maps[number] = map.get();
  return tables;
}

// Opens a single file, data/text/zh/words.json for Chinese, so a fault in the rules or the maps
// cannot make it fail.
Words loadWords(const SearchPaths& paths, Edition edition) {
  Words words;
  loading::Source(paths, edition).texts("words", words);
  return words;
}

}  // namespace vesk
