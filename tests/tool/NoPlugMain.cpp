// A shared library that a host can load but that is no FFGL plug-in: it has no plugMain.
extern "C" int lumadrapeNotAPlugin()
{
    return 0;
}
