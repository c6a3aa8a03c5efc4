/*
 * Supplies the out-of-line parts of the model, namely comparison and the text form of a time, and
 * registers its types with vlmKalidor's reflection so that JSON code can reach them by name.
 * registerModel is the way in and runs registerAll, whose reflectors tie a type name to
 * constructors, properties and accessors. Where a constructor takes arguments, its parameter names
 * match property names, so one key in a document can feed either. Shape::live is state shared by
 * all shapes, changed in Shape's constructor and destructor.
 */
#include "Model.h"

#include <iomanip>

namespace model {

int Shape::live = 0;

// Compares exactly, floating-point members included, so a NaN makes even a copy unequal. A member
// added to Scalars must be added here too, or the round-trip test would not notice its loss.
bool Scalars::operator==(const Scalars& o) const
{
    return flag == o.flag && letter == o.letter && wide == o.wide && tiny == o.tiny && byte == o.byte &&
           small == o.small && usmall == o.usmall && number == o.number && unumber == o.unumber &&
           big == o.big && ubig == o.ubig && huge == o.huge && uhuge == o.uhuge && single == o.single &&
           real == o.real && extended == o.extended && text == o.text && wtext == o.wtext && tone == o.tone;
}

std::ostream& operator<<(std::ostream& stream, const Stamp& stamp)
{
    // The width applies to one output and is set again for the minute, while the fill character
    // stays set on the stream. Hour 9 and minute 5 give "09:05".
    return stream << std::setfill('0') << std::setw(2) << stamp.hour << ':' << std::setw(2) << stamp.minute;
}

std::istream& operator>>(std::istream& stream, Stamp& stamp)
{
    // Parsing goes into a local, so a failed read leaves the caller's stamp as it was.
    Stamp read;
    char colon = 0;
    // Accepts 0:00 to 23:59; "25:00" parses but fails the hour check. Text after the minute is
    // left in the stream: "10:00 pm" succeeds here with " pm" unread, so refusing it is up to the
    // caller.
    if (stream >> read.hour >> colon >> read.minute && colon == ':' && read.hour >= 0 && read.hour < 24 &&
        read.minute >= 0 && read.minute < 60)
        stamp = read;
    else
        stream.setstate(std::ios::failbit);
    return stream;
}

namespace {

using vlmKalidor::ObjectBuilder;
using vlmKalidor::ValueClassBuilder;

/// Lists the item names of a palette's stock.
class StockIndex : public vlmKalidor::PropertyIndexHandler
{
public:
    // The list holds raw pointers, so the handler owns this parameter and deletes it in its
    // destructor.
    StockIndex() : parameters{new vlmKalidor::ParameterInfo("item", vlmKalidor::typeOf<std::string>())} {}
    ~StockIndex() override
    {
        for (const vlmKalidor::ParameterInfo* parameter : parameters)
            delete parameter;
    }

    const vlmKalidor::ParameterList& getIndexParameters() const override { return parameters; }
    // Appends the keys in the map's sorted order. The index number is ignored because stock has a
    // single index.
    void getIndexValueSet(int, const vlmKalidor::Value& instance,
                          vlmKalidor::ValueList& values) const override
    {
        for (const auto& entry : vlmKalidor::extract<const Palette&>(instance).stock)
            values.push_back(vlmKalidor::Value(entry.first));
    }

private:
    vlmKalidor::ParameterList parameters;
};

VLMKALIDOR_REGISTRATION(registerAll)
{
    // A value without a label, such as 9, can still be held by a Tone.
    const vlmKalidor::EnumReflector<Tone> tone(
        "model::Tone", {{Tone::Low, "Low"}, {Tone::Mid, "Mid"}, {Tone::High, "High"}});

    const vlmKalidor::ValueClassReflector<Scalars> scalars(
        "model::Scalars", [](ValueClassBuilder<Scalars>& r) {
            r.constructor<>();
            r.property("flag", &Scalars::flag).property("letter", &Scalars::letter);
            r.property("wide", &Scalars::wide).property("tiny", &Scalars::tiny);
            r.property("byte", &Scalars::byte).property("small", &Scalars::small);
            r.property("usmall", &Scalars::usmall).property("number", &Scalars::number);
            r.property("unumber", &Scalars::unumber).property("big", &Scalars::big);
            r.property("ubig", &Scalars::ubig).property("huge", &Scalars::huge);
            r.property("uhuge", &Scalars::uhuge).property("single", &Scalars::single);
            r.property("real", &Scalars::real).property("extended", &Scalars::extended);
            r.property("text", &Scalars::text).property("wtext", &Scalars::wtext);
            r.property("tone", &Scalars::tone);
        });

    const vlmKalidor::ValueClassReflector<Point> point("model::Point", [](ValueClassBuilder<Point>& r) {
        // The defaults let a document leave out either coordinate: {"y":3} gives the point (0, 3).
        r.constructor<double, double>({{"x", 0.0}, {"y", 0.0}});
        r.property("x", &Point::x).property("y", &Point::y);
    });

    const vlmKalidor::ValueClassReflector<Stamp> stamp("model::Stamp", [](ValueClassBuilder<Stamp>& r) {
        r.constructor<>();
        // Goes through the stream operators above, so a Stamp appears in JSON as one string such
        // as "23:59".
        r.readerWriter(new vlmKalidor::StdReaderWriter<Stamp>());
    });

    const vlmKalidor::ObjectReflector<Shape> shape("model::Shape", [](ObjectBuilder<Shape>& r) {
        r.property("tone", &Shape::tone).property("label", &Shape::label);
        // Has a getter and no setter, so an "area" key in a document is not stored; the value is
        // computed again from the shape.
        r.property("area", &Shape::area);
    });

    const vlmKalidor::ObjectReflector<Circle> circle("model::Circle", [](ObjectBuilder<Circle>& r) {
        r.base<Shape>();
        // With a default for radius, a document without that key still makes a circle, of radius
        // 1.
        r.constructor<double>({{"radius", 1.0}});
        // The setter throws on a negative radius, as does the constructor, which calls it.
        r.property("radius", &Circle::radius, &Circle::setRadius);
    });

    const vlmKalidor::ObjectReflector<Square> square("model::Square", [](ObjectBuilder<Square>& r) {
        r.base<Shape>();
        // No default is given, so a document without "side" matches no constructor.
        r.constructor<double>({"side"});
        r.property("side", &Square::side);
    });

    const vlmKalidor::ObjectReflector<Polygon> polygon("model::Polygon", [](ObjectBuilder<Polygon>& r) {
        r.base<Shape>();
        r.constructor<>();
        r.arrayProperty("vertices", &Polygon::vertices);
    });

    const vlmKalidor::ObjectReflector<Drawing> drawing("model::Drawing", [](ObjectBuilder<Drawing>& r) {
        r.constructor<>();
        r.property("title", &Drawing::title);
        r.property("background", &Drawing::background);
        r.property("origin", &Drawing::origin);
        r.property("stamp", &Drawing::stamp);
        // Elements go in through add and out through remove, which take over and delete the
        // shapes; replacing the array must use both to keep ownership right.
        r.arrayProperty("shapes", &Drawing::count, &Drawing::shape, nullptr, &Drawing::add, nullptr,
                        &Drawing::remove);
    });

    const vlmKalidor::ValueClassReflector<Palette> palette(
        "model::Palette", [](ValueClassBuilder<Palette>& r) {
            r.constructor<>();
            r.indexedProperty(
                "name",
                [](const Palette& p, Tone t) { return p.names.count(t) ? p.names.at(t) : std::string(); },
                [](Palette& p, Tone t, const std::string& name) { p.names[t] = name; }, {"tone"});
            r.indexedProperty(
                "mix",
                [](const Palette& p, Tone a, Tone b) {
                    // An unset pair reads as 0.0. The pair is ordered: (Low, High) and (High, Low)
                    // are separate entries.
                    const auto found = p.mixes.find({a, b});
                    return found == p.mixes.end() ? 0.0 : found->second;
                },
                [](Palette& p, Tone a, Tone b, double mix) {
                    p.mixes[{a, b}] = mix;
                },
                {"first", "second"});
            // The getter throws std::out_of_range for an unknown item, unlike "name" and "mix", so
            // whoever enumerates it must ask for existing keys. StockIndex supplies exactly those,
            // since strings cannot be enumerated the way tones can.
            r.indexedProperty(
                 "stock", [](const Palette& p, const std::string& item) { return p.stock.at(item); },
                 [](Palette& p, const std::string& item, int count) { p.stock[item] = count; }, {"item"})
                .attribute(new vlmKalidor::CustomIndexAttribute(new StockIndex()));
            r.indexedProperty(
                "weight", [](const Palette& p, int i) { return p.weights.at(i); },
                [](Palette& p, int i, double w) { p.weights[i] = w; }, {"i"});
        });

    const vlmKalidor::ObjectReflector<Node> node("model::Node", [](ObjectBuilder<Node>& r) {
        r.constructor<>();
        r.property("name", &Node::name);
        r.property("next", &Node::next);
    });

    const vlmKalidor::SharedObjectReflector<Tag> tag("model::Tag",
                                                     [](vlmKalidor::SharedObjectBuilder<Tag>& r) {
                                                         r.constructor<>();
                                                         r.property("word", &Tag::word);
                                                     });

    const vlmKalidor::ObjectReflector<Kit> kit("model::Kit", [](ObjectBuilder<Kit>& r) {
        r.constructor<>();
        r.arrayProperty("counts", &Kit::counts);
        r.property("words", &Kit::words);
        r.property("corners", &Kit::corners);
        // Registered with an index, whereas "numbered" and "levels", also maps, are simple
        // properties whose value is the whole map.
        r.indexedProperty("places", &Kit::places);
        r.property("numbered", &Kit::numbered);
        r.property("levels", &Kit::levels);
        r.property("accent", &Kit::accent);
        r.property("note", &Kit::note);
        r.property("owned", &Kit::owned);
        r.property("tag", &Kit::tag);
        r.property("tags", &Kit::tags);
        r.method("path", &Kit::path);
    });

    const vlmKalidor::ValueClassReflector<Link> link("model::Link", [](ValueClassBuilder<Link>& r) {
        // Link has no destructor that deletes, so the nodes set through these properties need
        // another owner.
        r.constructor<>();
        r.property("left", &Link::left).property("right", &Link::right);
    });
}

} // namespace

void registerModel()
{
    registerAll();
}

} // namespace model
