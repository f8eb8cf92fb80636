#include "floor/FloorOptions.h"

FloorOptions FloorOptions::parse(const QStringList& arguments)
{
    FloorOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (name == QLatin1String("--stage")) {
            options.stage = true;
            continue;
        }
        if (name == QLatin1String("--linger"))
            options.lingerMilliseconds = value.toInt();
        else if (name == QLatin1String("--soundfont"))
            options.soundFont = value;
        else if (name == QLatin1String("--music"))
            options.music = value;
        else
            continue;
        ++i;
    }
    return options;
}
